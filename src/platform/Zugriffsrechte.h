#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

// Who may open the file a save writes: the new file takes the rights of the file it replaces, so
// that whoever could open the old file for reading or for writing can do so with the new one, and
// nobody else. The writers' own part (StreamWrite); the test seam is setZugriffslistenFehler.
namespace platform {

// The new file (fd, made by this thread's user) takes the rights of the file it replaces (alt,
// its access list read through the path zugang; datei names it for the seam). Owner and group
// where the user may set them. Where not, the access list keeps every old right exactly: the old
// owner and group get named entries with their old rights (none included: a group shut out stays
// shut out), the saver, now the owner, gets the rights it had on the old file as the kernel
// judged them, and the new file's group gets no more than any of its members had. Where the new
// file can hold no list, it takes the nearest permission bits that give no one more than before.
// 0, or the errno that stops the save. Whoever loses access either way is named in verloren, with
// the reason in grund; the save goes through and is told.
int uebertrageRechte(int fd, const QByteArray& zugang, const QString& datei, const struct stat& alt,
                     QStringList& verloren, QString& grund);

// Only the owner may open the new file (fd), whatever list its folder hands down to new files.
int nurFuerBesitzer(int fd);

} // namespace platform
