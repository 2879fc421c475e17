#pragma once
#include "Pool.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace net {

inline const QString LInfoText = QStringLiteral("Alle Daten sind aktuell !");
inline const QString LInfo2Text = QStringLiteral("Alle Daten auf dem Server sind aktuell !");
inline const QString ToolboxResetText =
    QStringLiteral("Nun wird die Toolbox resettet , so daß alle Änderungen sofort zur Verfügung stehen");
inline const QString LadevorgangBeendetText = QStringLiteral("Der Ladevorgang ist beendet");
inline const QString NichtsZuTunText = QStringLiteral("Es war nichts zu tun - keine Häkchen gesetzt");
inline const QString LoeschFrage =
    QStringLiteral("Sollen die angehakten Dateien wirklich auf Ihrem Rechner gelöscht werden?");
// After the count of a deletion, before the files that could not be removed.
inline const QString NichtGeloeschtText = QStringLiteral("Nicht gelöscht werden konnten:");
inline const QString EqualFilesDatei = QStringLiteral("EqualFiles.txt");
inline const QString PrivateFilesDatei = QStringLiteral("privateFiles.txt");
// The colour of the boxes that show "everything current" (red 100, green 200, blue 100).
constexpr uint32_t GruenFlaeche = 0x64C864;

// A progress bar: filled up to bis of von in farbe (0xRRGGBB).
struct Fortschritt {
    qint64 bis = 0;
    qint64 von = 0;
    uint32_t farbe = 0;   // black until a run sets it
    bool sichtbar = true;
};

// The name of a list entry: its text before the first ":".
QString eintragsName(const QString& text);

// The pool editor "BauteilPool Verwaltung" without its widgets: the comparison run, the
// downloads, the check marks, EqualFiles.txt and privateFiles.txt, and what the window shows
// (the log, the info texts, which frames show, the bars and the green boxes). While an action
// runs the buttons are off and closing is refused. The window paints it and forwards clicks.
class PoolEditorLogik {
public:
    PoolModell pool;

    // ---- User column ----
    QStringList List6;             // download log
    int List6Index = -1;           // the selected line
    QString LInfo = LInfoText;
    bool LInfoSichtbar = false;
    bool Frame1Sichtbar = false;   // download list with its buttons
    bool List6Sichtbar = true;
    Fortschritt Picture1;
    bool Command7Aktiv = false;    // "Bauteilabgleich durchführen", off until the first run

    // ---- Admin column, as far as the run uses it ----
    QString LStatus;
    bool Frame2Sichtbar = true;
    bool List7Sichtbar = true;
    bool LInfo2Sichtbar = false;
    QStringList List7;             // log of the admin actions
    int List7Index = -1;
    Fortschritt Picture2;

    // The green boxes painted into the window (user column, admin column).
    bool gruenLinks = false;
    bool gruenRechts = false;

    // The reference stamp box Text1.
    QString Text1 = StandardReferenzstempel;
    QStringList PrivateFiles;
    // The window's width in twips.
    int Breite = 6540;

    // ---- Superadmin column ----
    QString Labe1, Label2, Label3, Label4, Label5;   // list counts
    QString Command3Text = QStringLiteral(">>");      // width toggle, hidden
    QStringList List3, List4;                         // never filled
    QString Caption = QStringLiteral("BauteilPool Verwaltung");

    // Window side: repaint; close the window.
    std::function<void()> neuZeichnen;
    std::function<void()> schliessen;
    // Window side: the first action begins (true) or the last one ends (false). Its requests and
    // reloads are long work, whose STOP buttons lie outside the window.
    std::function<void(bool laeuft)> aktionGeaendert;

    // True while a run, a download or another action is in progress.
    bool aktionLaeuft() const { return aktion_ > 0; }

    void Form_Load();
    void StartTimer_Timer();
    // "Bauteilabgleich durchführen"
    void Command7_Click();
    // "Angehakte Dateien herunterladen"
    void Command2_Click();
    // "Komplett Download aller Serverdateien = 'Bauteile-Reset'"
    void Command8_Click();
    // "alle an/aus" of the download list and of the admin list.
    void Command10_Click();
    void Command13_Click();
    // "Ende", Esc and the close box: closes the window; while an action runs, false: the
    // downloads stop once the file under way has ended, and the window closes then.
    bool Command11_Click();
    // The STOP shown while an action runs (in the place of "Bauteile-Reset"): the action is
    // long work, so the program's STOP (core::LangeArbeit) ends the file under way and the rest.
    bool stopSichtbar() const { return aktion_ > 0; }

    // ---- Admin and superadmin columns ----
    // "Angehakte Dateien auf Server kopieren und veröffentlichen"
    void Command1_Click();
    // "Nicht angehakte Dateien als privat merken"
    void Command14_Click();
    // "Angehakte Dateien löschen !"
    void Command15_Click();
    // "'unsichere' Dateien auf Gleichheit prüfen"
    void Command12_Click();
    // The equality check itself; also what the display runs at user level 2.
    void pruefeGleichheit();
    bool checkServerGleich(const QString& name);
    // ">>"/"<<": 13395 ↔ 25620 twips.
    void Command3_Click();
    // "Neue Serverliste generieren": nothing.
    void Command4_Click() {}
    // The hidden "Serverliste einlesen" and "Userliste einlesen".
    void Command5_Click();
    void Command9_Click();
    // "Userliste erzeugen": the grid of local files, UListe.txt, the milliseconds taken.
    void Command6_Click();
    void Timer1_Timer();
    void Text1_Change(const QString& text);
    void List3_Click(int index);
    void List4_Click() { List4.clear(); }
    static int32_t sucheNicht(const QString& a, const QString& b);
    static int32_t sucheErst(const QString& a, const QString& b);

    PoolEditorLogik();

    void liesEqualFiles();
    void liesPrivateFiles();
    bool checkPrivate(const QString& name) const;
    void uncheckPrivateFiles();
    void checkEqualFiles();

    // One component file from the server into the component folder; the bytes written, 0 when
    // nothing arrived, the file is empty or the name is no plain file name (grund gets why, in
    // German). erwartet (-1: any) is the length the server list names: an answer of another
    // length is refused and the old file stays. A refusal's message goes to meldungen, a STOP
    // sets gestoppt.
    qint64 ladeBauteil(const QString& name, QStringList* meldungen = nullptr, bool* gestoppt = nullptr,
                       QString* grund = nullptr, qint64 erwartet = -1);
    // The log line of one download: "Ok <name>  <n> Bytes" for the bytes written, else
    // "Fehler bei <name>: <grund>".
    static QString ladeZeile(const QString& name, qint64 n, const QString& grund);
    // The server address and the local path of a component file.
    static QString serverPfad(const QString& name);
    static QString lokalerPfad(const QString& name);

private:
    friend class AktionsWache;
    void lauf();
    void zeichne();

    int aktion_ = 0;
    bool endeGewuenscht_ = false;
    QStringList pruefAbweisungen_;   // of the equality check under way
    QSet<QString> privatGross_;
};

} // namespace net
