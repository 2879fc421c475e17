#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The data-folder check of the support window SFehler: every roof of every project folder
// below a data folder is checked for a usable component file; the roofs that look faulty are
// listed with what their folders hold and the list goes to TegrionFehler.txt.
namespace net {

namespace fehlertext {
inline const QString AllesInOrdnung = QStringLiteral("Scheint alles in Ordnung zu sein!");
inline const QString Erzeugt = QStringLiteral("TegrionFehler.txt wurde erzeugt");
inline const QString NichtGeschrieben = QStringLiteral("TegrionFehler.txt konnte nicht geschrieben werden.");
inline const QString Trenner = QStringLiteral("-----");
inline const QString Berichtsdatei = QStringLiteral("TegrionFehler.txt");
} // namespace fehlertext

// A file's or folder's date in the report: the system's short regional date and time.
QString datumText(const QDateTime& zeit);

// True for a path that names an ordinary file (not a folder, not hidden); false for an empty
// path, one beginning with NUL or ending in "\", and on any error.
bool exist(const QString& pfad);
// Routines the window keeps without callers: xexist answers whether the file's length can be
// read; goKill and loesch_datei delete a file that exist finds and hand their notes to padd2,
// which drops them.
bool xexist(const QString& pfad);
void goKill(const QString& pfad);
void loesch_datei(const QString& pfad);
void padd2(const QString& text);

// The working lists of the window; List4 is the report it shows.
struct FehlerPruefung {
    QStringList List1;   // entries of the projects folder, "." and ".." included
    QStringList List2;   // ".dac:" + roof path, one per roof examined
    QStringList List3;   // roofs whose component file is in order
    QStringList List4;   // the report
    QStringList List5;   // roof file names ...
    QStringList List6;   // ... and the folders holding them (parallel to List5)

    // Checks one roof path P (the roof file without ".dac"; also the roof's folder).
    void check(const QString& P);
    // Lists the roof folder's files and the missing companion files; throws on an error,
    // which ends the roof's check.
    void checkmore(const QString& P);

    struct Ergebnis {
        bool geschrieben = false;
        QString grund;       // why the report file was not written
        QString meldung;     // the closing message
    };
    // The whole check of data folder D; the report is written to berichtPfad.
    Ergebnis pruefe(const QString& D, const QString& berichtPfad);
};

} // namespace net
