#pragma once
#include "NetState.h"
#include <QString>
#include <array>

namespace net {

// The file that keeps the access data between runs, in the working folder: two lines (the
// address, then the folder), CR LF.
inline const QString ZugangsDatei = QStringLiteral("szugang.txt");
inline const QString ZugangSpeicherFehler =
    QStringLiteral("Die Zugangsdaten konnten nicht gespeichert werden.");

struct ZugangDaten {
    QString WebPfad = StandardWebPfad;
    QString WebFolder = StandardWebFolder;
};

// One value of a line read as free-format input: leading blanks skipped, the value ends at a
// comma or the line end, and a value in double quotes loses them (it may then hold a comma).
QString freiFormatWert(const QString& zeile);

// Reads the access file over the given values: each line present sets its field, a missing line
// leaves it. False when the file is not there or cannot be read (reason in *fehler).
bool leseZugang(ZugangDaten& daten, QString* fehler = nullptr);
// Writes the two lines atomically, each so that it reads back whole (in double quotes when it
// holds a comma or begins with a blank, a tab or a double quote); false with the reason when the
// old file stays, also for a value no line can hold.
bool schreibeZugang(const ZugangDaten& daten, QString* fehler = nullptr);

// The dialog "Zugangsdaten Webserver" without its widgets: the two fields Text1(0) (WebPfad) and
// Text1(2) (WebFolder), whether "speichern" shows, and what each button does. The window mirrors
// it and forwards typing and clicks.
class ZugangLogik {
public:
    // Text1(index) for index 0 and 2; the design texts are the defaults.
    const QString& text(int index) const { return index == 0 ? text_[0] : text_[1]; }
    bool speichernSichtbar() const { return speichernSichtbar_; }

    // Load: the saved values, or the defaults as "Reset" puts them when there is no file.
    void Form_Load();
    // Text1.Change: a field that changes (typed, loaded or reset) makes "speichern" show.
    void setzeText(int index, const QString& text);
    // "&OK": the fields become WebPfad and WebFolder (the dialog then closes).
    void Command1_Click();
    // "speichern": writes the file; the globals stay. False after the failure message.
    bool Command2_Click();
    // "Reset": the defaults into the fields.
    void Command3_Click();

private:
    std::array<QString, 2> text_{ZugangDaten{}.WebPfad, ZugangDaten{}.WebFolder};
    bool speichernSichtbar_ = false;
};

} // namespace net
