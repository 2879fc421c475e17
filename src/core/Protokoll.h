#pragma once
#include <QAbstractListModel>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>

// The program's running log. Every error handler writes a line "F:<routine>:<error text>".
// Never fails: whatever goes wrong while logging is swallowed.
void schreibProt(const QString& text);
// The error text of an index outside an array, as failure lines show it.
inline const QString IndexFehlerText = QStringLiteral("Index außerhalb des gültigen Bereichs");

// Adds a protocol line; a text repeated by consecutive calls is kept as one line with its
// repeat count ("<time>  2.mal: <text>").
void prot(const QString& text);
// Appends the protocol list to "prot.txt" in the current folder (date, time, user, system
// version, then the lines) and empties the list. False when the file could not be written;
// the lines then stay in the list for the next flush, and the list gets the line
// "F:saveprot:" + the file + ": " + the reason, once until the file takes lines again. The file
// is found as a save finds its own (platform::haengeAnDatei): a link another user planted in a
// shared working folder is refused, never followed.
bool saveprot();
// Appends the lines not yet in "prot.txt" (under their own head lines) and keeps the list, so
// the protocol window still shows them: called where a crash would lose what matters (a
// failed save, the program's end). True when nothing was left to write.
bool sichereProtokoll();
// Debug messages of the panel drag handlers: intentionally nothing.
inline void dmsgbox(const QVariant&) {}

// The support text: ten lines, each ended by CR LF (sent along with the protocol).
QString machSupportInfo();
// The name of this computer.
QString holComputername();

// Adds a line to the warnings window of a mounting run; a non-zero number is appended
// after " #". Draws the user's attention when the window is minimised or still empty.
void meldeWarnung(const QString& text, int32_t nummer);

namespace core {

// Time and date texts of the protocol: "hh:mm:ss" (24 hours) and "MM-dd-yyyy".
QString protZeitText(const QDateTime& t);
QString protDatumText(const QDateTime& t);
// The clock of the time and date texts; an empty function restores the system clock (tests).
void setzeProtUhr(std::function<QDateTime()> uhr);
QDateTime protJetzt();

// A list of text lines shown by a list box: the protocol and the warnings window.
class ZeilenListe : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& zeilen() const { return zeilen_; }
    int32_t anzahl() const { return static_cast<int32_t>(zeilen_.size()); }
    void leeren();

signals:
    // The list box selects this line and scrolls to it.
    void zeileGewaehlt(int zeile);

protected:
    void anhaengen(const QString& zeile);
    void ersetzeLetzte(const QString& zeile);
    QStringList zeilen_;
};

// The protocol list of the protocol window, with the repeat memory of prot.
class Protokoll : public ZeilenListe {
    Q_OBJECT
public:
    // The list box of the protocol window counts its lines in 16 bits.
    static constexpr int32_t MaxZeilen = 32767;

    void prot(const QString& text);
    bool saveprot();
    // Writes the lines not yet in the file and keeps the list (see sichereProtokoll).
    bool sichern();
    // Double-click on the list: empties it without writing.
    void leerenOhneSchreiben();

    // The window is created (hidden) by the first line or opened on request, and discarded
    // when it closes; closing flushes the list to the file.
    bool fensterGeladen() const { return geladen_; }
    void fensterLaden() { geladen_ = true; }
    void fensterEntladen();

    QString letzterProtText;
    int32_t protWiederholungen = 0;

    void zuruecksetzen();   // fresh start (tests)

private:
    // Appends the head lines and the list's lines from geschrieben_ on.
    bool schreibeRest();
    // Adds the line that tells a refused flush (see schreibeRest).
    void meldeVerweigerung();
    bool geladen_ = false;
    // The file refused the last flush (told once); the line that tells it, not yet in the list.
    bool dateiVerweigert_ = false;
    QString offeneVerweigerung_;
    // The first lines of the list that are in the file already.
    int32_t geschrieben_ = 0;
};

Protokoll& protokoll();

// The warning lines of a mounting run and the state of their window.
class Warnungen : public ZeilenListe {
    Q_OBJECT
public:
    void melde(const QString& text, int32_t nummer);
    bool minimiert() const { return minimiert_; }
    bool sichtbar() const { return sichtbar_; }
    // The window reports its own state (the user restores, minimises or closes it).
    void setzeFensterZustand(bool sichtbar, bool minimiert);
    void zuruecksetzen();   // fresh start (tests)

signals:
    // minimised and visible were set by a warning; the window follows.
    void fensterZustandGeaendert();

private:
    bool minimiert_ = false;
    bool sichtbar_ = false;
};

Warnungen& warnungen();

// Protocol, warnings and clock back to a fresh start (tests).
void resetProtokoll();

// Writes what the writers of platform report beside their result to the protocol: a folder
// that could not be synced after a rename, "F:syncOrdner:" + the folder + ": " + the reason
// (the save itself stands); a file replaced while someone lost access to it (the new file could
// hold no access list), "F:Zugriff:" + the file + ": " + who + " (" + the reason + ")", and one
// message for all such files once the command that saved is through. A report from a helper
// thread (a save on the disk while the run pauses) reaches the protocol on its own thread.
void protokolliereDateiMeldungen();

} // namespace core
