#pragma once
#include "StreamWrite.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

// The door of a lock file that instances sharing a folder take turns on (the project lock): the
// file at the lock's name is held with an exclusive open-file-description lock (flock where the
// kernel lacks those), and nobody holds a file at that name that nobody locks. What stands at the
// name is judged here, from its held folder, never through a link and without waiting, and it
// stays held by a descriptor and a lock of its own from the judging until it is taken or left:
// an inode number alone is handed out again at once (ext4), and a name looked at twice can name
// two files. So no second instance can remove or take what one judged, and never two hold.
namespace platform {

// A lock file this process holds: its descriptor with the lock, its folder held since, its name
// there and the file's identity, by which the release knows it.
struct Sperrdatei {
    int fd = -1;
    Ordnerhalt ordner;
    QByteArray name;
    dev_t dev = 0;
    ino_t ino = 0;
};

enum class Sperrnahme {
    Gehalten,    // this process holds it now
    Belegt,      // another instance holds it (or is taking it), or it cannot be examined
    Verweigert,  // nobody holds it, but it cannot be taken: grund says whose entry and why
};

struct SperrAntwort {
    Sperrnahme nahme = Sperrnahme::Verweigert;
    Sperrdatei datei;     // where Gehalten
    QByteArray inhalt;    // where Belegt: the holder's record as the file holds it (may be empty)
    QString grund;        // where not Gehalten
};

// Takes the lock file at pfad. Nothing there: made exclusively (0666 less the umask) and locked.
// A plain file with one name that is neither empty nor a record of this lock (istSatz, asked with
// its bytes, at most 64 KB) is nobody's lock: it is neither written nor removed, and Verweigert
// names whose it is. The user's own plain file with one name: locked in place. Anything else is judged held by a lock
// of the judge's own (a plain file it can write: exclusive; one it can only read: shared, and
// given up where another judge holds it too; a link, a pipe or a device: the folder's), so that
// what is judged free stays free, then removed as the entry it is and the file made anew. A plain
// file with one name that the user may not remove (another's file in a sticky folder) but may
// write is locked in place: its content is only the holder's record. Where it can be neither,
// Verweigert names whose it is and why; a folder there is refused. The seam is asked with Remove
// and Create.
SperrAntwort nimmSperrdatei(const QString& pfad, const std::function<bool(const QByteArray&)>& istSatz);

// Gives up a lock file: its name removed while the held folder's entry still is the locked file,
// then the lock. Nothing happens for an empty one.
void gibSperrdateiFrei(Sperrdatei& datei);

enum class Sperrlage { Frei, Eigen, Belegt };
// What stands at pfad, as nimmSperrdatei judges it: nothing, a link, a folder, a pipe or a device
// is held by nobody (only a plain file is ever held; nothing is opened but a plain file, so
// nothing there may hang the caller); a plain file for which eigen (asked with its status before
// anything opens it) answers true is this process's own; any other plain file is held where
// another open holds a lock on it or it cannot be opened to read, and then *inhalt has its record.
Sperrlage sieheSperrdatei(const QString& pfad, const std::function<bool(const struct stat&)>& eigen,
                          QByteArray* inhalt = nullptr);

// The status of the entry at pfad itself (a link as the link), from its held folder: 0, or the
// errno (ENOENT where nothing is there).
int sperrdateiStatus(const QString& pfad, struct stat& st);

} // namespace platform
