#pragma once
#include <QString>
#include <cstdint>

namespace project {

// The project lock between program instances that share a data folder.
//
// Beside projekt.pro lies the lock file "projekt.lck". An instance that opens a project holds an
// exclusive OS lock on that file (an open-file-description lock, which NFS and SMB mounts pass
// on to the server) and records in it who holds it. The OS releases the lock when the process
// ends, also when it crashes, so a lock file without a held lock is stale and is taken over.
// The lock is advisory: every instance of this program honours it; programs that ignore the
// lock file (an editor, a file manager, a backup) are not kept out of the project files.

// Who holds a lock, as recorded in the lock file.
struct SperrHalter {
    QString benutzer;
    QString rechner;
    int64_t prozess = 0;
    QString seit;   // month-day-year hour:minute:second
};

enum class SperrZustand {
    Frei,    // nobody holds the lock (no lock file, or a stale one)
    Eigen,   // this process holds it
    Fremd,   // another process holds it, or the lock file cannot be examined
};

// The lock file that belongs to a project file: "projekt.lck" in the same folder.
QString sperrDateiPfad(const QString& projektDatei);

// Takes the lock of a project file. Returns a handle number > 0, or 0 when the lock cannot be
// taken: fehler then tells why ("Zugriff verweigert" when another process holds it, and *belegt
// is set; halter names that holder when it is recorded; else the reason a lock file that nobody
// holds cannot be taken, naming whose it is). A lock that this process already holds through
// another handle counts as held by another.
int32_t sperreProjektDatei(const QString& projektDatei, QString* fehler = nullptr,
                           SperrHalter* halter = nullptr, bool* belegt = nullptr);

// Releases a handle and removes its lock file; 0 and unknown numbers are ignored.
void gebeSperreFrei(int32_t nr);

// The state of a project file's lock as this process sees it.
SperrZustand pruefeSperre(const QString& projektDatei, SperrHalter* halter = nullptr);

// The handle through which this process holds the lock of the project file, or 0.
int32_t eigeneSperre(const QString& projektDatei);

// Releases the lock of the current project (ProjektSperreNr) with the protocol line
// protokollText + ProjektSperrePfad; nothing happens when no lock is held.
void entsperreProjekt(const QString& protokollText);

} // namespace project
