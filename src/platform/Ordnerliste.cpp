/*
 * Reads a held folder's raw names, then looks at each entry relative to that same descriptor, so
 * names and status come from one folder even if its path changes meanwhile. Status is taken
 * without following links; a link's target is sought separately and, where it can be reached,
 * supplies type, size and time. The result is built aside and handed over only when complete.
 * Sorting is a separate step, left to the caller.
 */
#include "Ordnerliste.h"
#include "DataPath.h"
#include "StreamWrite.h"
#include "Systemfehler.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int namenImOrdner(int fd, std::vector<QByteArray>& namen)
{
    // A fresh open rather than a dup: it has its own read position, and it can be read even where
    // fd is path-only.
    const int lesbar = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lesbar < 0)
        return errno;
    DIR* d = ::fdopendir(lesbar);
    if (!d) {
        // Kept before close, which may overwrite errno. On success the stream owns lesbar and
        // closedir closes it.
        const int e = errno;
        ::close(lesbar);
        return e;
    }
    errno = 0;
    while (const dirent* eintrag = ::readdir(d)) {
        const QByteArray name(eintrag->d_name);
        if (name != "." && name != "..")
            namen.push_back(name);
        // readdir returns null both at the end and on an error; only errno tells them apart, so
        // nothing the loop body left there may remain. Names read before an error stay in namen.
        errno = 0;
    }
    const int e = errno;
    ::closedir(d);
    return e;
}

namespace {

void listeStatus(const struct stat& st, Ordnereintrag& e)
{
    e.datei = S_ISREG(st.st_mode);
    e.ordner = S_ISDIR(st.st_mode);
    e.groesse = e.datei ? static_cast<qint64>(st.st_size) : 0;
    // Nanoseconds are cut to whole milliseconds: 12 s and 345678901 ns give 12345.
    e.geaendert = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(st.st_mtim.tv_sec) * 1000 +
                                                 st.st_mtim.tv_nsec / 1000000);
}

} // namespace

bool listeOrdner(const QString& pfad, std::vector<Ordnereintrag>& eintraege, QString* fehler)
{
    eintraege.clear();
    const auto scheitert = [fehler](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    const QString ordnerPfad = resolvePath(pfad);
    if (ordnerPfad.isEmpty())
        return scheitert(systemFehlerText(ENOENT));
    Ordnerhalt ordner;
    bool fremd = false;
    if (const int e = halteOrdner(ordnerPfad, ordner, &fremd))
        return scheitert(fremd ? fremderVerweisGrund() : systemFehlerText(e));
    std::vector<QByteArray> namen;
    if (const int e = namenImOrdner(ordner->fd(), namen))
        return scheitert(systemFehlerText(e));
    std::vector<Ordnereintrag> liste;
    liste.reserve(namen.size());
    for (const QByteArray& name : namen) {
        struct stat st {};
        if (::fstatat(ordner->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;   // gone since the folder was read
        Ordnereintrag e;
        e.name = QFile::decodeName(name);
        if (!S_ISLNK(st.st_mode)) {
            listeStatus(st, e);
        } else {
            e.verweis = true;
            // Looked through as a save would follow it: a link the rule refuses shows nothing of
            // what it leads to.
            Schreibziel ziel;
            const int r = findeSchreibziel(ordner, name, ordner->datei(name), ziel);
            struct stat zielSt {};
            // EISDIR counts as found, so that a link to a folder is listed as one; an empty name
            // means the held target folder itself.
            if ((r == 0 || r == EISDIR) && ziel.ordner &&
                ::fstatat(ziel.ordner->fd(), ziel.name.isEmpty() ? "." : ziel.name.constData(), &zielSt,
                          AT_SYMLINK_NOFOLLOW) == 0)
                listeStatus(zielSt, e);
        }
        liste.push_back(std::move(e));
    }
    eintraege = std::move(liste);
    return true;
}

void sortiereNamen(QStringList& namen)
{
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        const int r = a.compare(b, Qt::CaseInsensitive);
        // "anna" and "Anna" tie without case, so code units decide and "Anna" comes first;
        // std::sort alone would leave the order of equals open.
        return r != 0 ? r < 0 : a < b;
    });
}

} // namespace platform
