#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

// Who may open the file a save writes: the new file takes the rights of the file it replaces, so
// that whoever could open the old file for reading or for writing can do so with the new one, and
// nobody else. The writers' own part (StreamWrite); the test seams are setZugriffslistenFehler
// and setBenutzerdatenbank.
namespace platform {

// The new file (fd, made by this thread's user in the folder held by ordner) takes the rights of
// the file it replaces: alt is the status of that file read from altEintrag, a descriptor of its
// very entry (O_PATH will do), and its access list is read from the same descriptor, never through
// its name, which may hold something else by then (datei names it for the seam). Owner and group
// where the user may set them. Where not, the access list keeps every old right exactly: the old
// owner and group get named entries with their old rights (none included: a group shut out stays
// shut out), the new file's group gets no more than any of its members had, and the mask is never
// empty (the kernel would not read the list). A file that was not the user's own and becomes his
// (only root keeps another's owner) hands on no right that a new file of the user's in that folder
// would not have (0666 less the umask, or the folder's default list), and gives the user, its new
// owner, what such a new file gives its owner, whatever the old one gave him: whoever loses by
// that is named as below. Where the file system keeps no lists, the new
// file takes the nearest permission bits that give no one more than before. Where it keeps them
// but refuses the list (too long for it, or refused otherwise), the list the new file took from
// its folder is replaced by the list of those bits, or where even that is refused, the bits are
// set over it. On every road the file's rights are then read back and the save refused where
// anyone could open the new file who could not open the old one. 0, or the errno that stops the
// save (E2BIG for a list too long for the file system, which the file system answers with ENOSPC,
// as it answers a full disk: a list no longer than the old file's, or that fills no block, is
// refused by a full disk; EPERM where the list was taken and would have let someone in).
// Whoever loses access is named in verloren (those who lose and nobody else, the saver never),
// with what happened in grund; the save goes through and is told. Where the save is refused for
// the rights, grund says what happened and who would have gained ("Die Zugriffsliste ließ sich
// nicht setzen (...), und die neue Datei hätte ... mehr Rechte gegeben als die alte"; "Die Gruppe
// ließ sich nicht übertragen, und ...").
int uebertrageRechte(int fd, int ordner, int altEintrag, const QString& datei, const struct stat& alt,
                     QStringList& verloren, QString& grund);

// Only the owner may open the new file (fd), whatever list its folder hands down to new files.
int nurFuerBesitzer(int fd);

// Who may read a file, as far as a copy of it must keep to it: everyone (its owner, its group, every
// line of its access list and the others), or else whether its group may, with no named line that
// may not (a user named with "---" in the group reads nothing).
struct Lesegrenze {
    bool alle = false;
    bool gruppeLiest = false;
    gid_t gruppe = 0;
};
// The file open at fd (to read; st its status), found in the folder held by ordner: its own rights,
// narrowed by the way to it. A user who cannot search a folder on the way could not open the file,
// so every folder from ordner up to the root (each reached through ".." from the one below, never
// by a name) counts: everyone keeps read only where every folder lets everyone search, the file's
// group only where every folder lets all of that group search (a folder whose group is another
// counts only by what its owner, every line of its group class and the others may). Where a folder
// or a list cannot be read, nobody but the owner.
Lesegrenze lesegrenzeVon(int fd, const struct stat& st, int ordner);
// Who may read both: everyone only where both let everyone, a group only where both let that one.
Lesegrenze engereLesegrenze(const Lesegrenze& a, const Lesegrenze& b);
// The copy (kopie, this user's new file) lets nobody read whom the file copied (g) did not let: the
// others' read goes, and the read of its group's and its named lines where that group is not the
// file's or the file's group could not read (a line a folder's default list or the replaced file
// handed down may name anyone). Only read is taken; the mask is never left empty, since the kernel
// would then give the named lines the others' rights. 0, or the errno.
int begrenzeLesen(int kopie, const Lesegrenze& g);

// The user and group database the rights are judged with: asked only for the users and groups a
// file's list names (and for the listed members of a group), never for the list of all users, so
// a save costs the same on a machine with a hundred thousand users. Empty functions: the system's
// (getpwuid_r, getpwnam_r, getgrouplist, getgrgid_r).
struct Benutzerdatenbank {
    struct Konto {
        uid_t uid = 0;
        gid_t gruppe = 0;   // the primary group
        QByteArray name;
    };
    struct Gruppe {
        QByteArray name;
        std::vector<QByteArray> mitglieder;   // those it lists by name (not those whose primary group it is)
    };
    std::function<std::optional<Konto>(uid_t)> nachNummer;
    std::function<std::optional<Konto>(const QByteArray& name)> nachName;
    // The groups a user gets when he logs in: his primary group and every group that lists him.
    std::function<std::vector<gid_t>(const QByteArray& name, gid_t gruppe)> gruppenVon;
    std::function<std::optional<Gruppe>(gid_t)> gruppe;
};
// Test seam: the database a save asks (each function left empty asks the system's).
void setBenutzerdatenbank(Benutzerdatenbank datenbank);

} // namespace platform
