#pragma once
#include <QString>
#include <QStringList>

namespace platform {
class NeueDateien;
}

namespace app {

// Texts of the first-run unpacking.
namespace erstlauftext {
inline const QString PlusFrage = QStringLiteral("Sollen Programmzusätze nun entpackt werden ?");
inline const QString DatenFrage = QStringLiteral(
    "Die Programmverzeichnisse scheinen noch nicht zu existieren.Sollen diese nun entpackt werden ?");
inline const QString Problem =
    QStringLiteral("Es hat wohl ein Problem beim Entpacken gegeben - Programm wird beendet");
inline const QString ArchivProblem = QStringLiteral("Es hat wohl ein Problem beim Entpacken gegeben: ");
} // namespace erstlauftext

// Unpacks a tar archive into a folder. Only plain files and folders are written, and only
// below the target folder: entries with absolute paths, "..", links or devices are skipped.
// Files that exist already are kept. False (with the reason) when the archive cannot be read.
bool entpackeArchiv(const QString& archiv, const QString& ziel, QString* fehler = nullptr);

// Copies a folder tree into a folder of the same name below ziel; existing files are kept.
bool kopiereOrdner(const QString& quelle, const QString& ziel, QString* fehler = nullptr);
// Both put what they made on the disk before they return: false with the reason where a sync
// failed (each file and folder named), what they made standing all the same.

// The same, every file and folder made through neu: a file is made whole or not at all, and none
// is known to be on the disk before the caller's neu.abschliessen().
bool entpackeArchiv(const QString& archiv, const QString& ziel, platform::NeueDateien& neu, QString* fehler = nullptr);
bool kopiereOrdner(const QString& quelle, const QString& ziel, platform::NeueDateien& neu, QString* fehler = nullptr);

// Where the shipped data archives are looked for, in this order: the working folder, the
// folder named by TEGRION_DATA_SOURCE, and "daten" beside the program. A data source may
// also hold the unpacked folder itself (e.g. "bauteile"), which is then copied.
struct ArchivQuellen {
    QStringList ordner;   // folders holding <name>.tar, working folder first
    QString datenQuelle;  // a folder with the unpacked folders; empty = none
    static ArchivQuellen standard();
};

// The first-run unpacking of the start-up in the working folder (the current folder):
// program additions "plus.tar", the program folders "daten.tar" and the four data archives
// pictures, settings, bauteile and projekte with their markers ok1.dat .. ok4.dat. A marker
// is written only after its archive's folder is there. False when the program folders are
// still missing after unpacking them: the program must end then.
// entpackt (optional) is set when any folder was unpacked in this run.
bool ersterLaufEntpacken(const ArchivQuellen& quellen, bool* entpackt = nullptr);

// Name of the marker of data archive i (1..4): "ok<i>.dat".
QString markerName(int i);
// The folder names of the four data archives.
const QStringList& datenArchive();

} // namespace app
