#include "ProjektSperre.h"
#include "ProjectState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/StreamWrite.h"
#include "platform/SystemInfo.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace project {

namespace {

struct Gehalten {
    int fd = -1;
    QString pfad;   // resolved path of the lock file
    platform::Ordnerhalt ordner;   // its folder, held since the lock was taken
    QByteArray name;               // its name there
    dev_t dev = 0;
    ino_t ino = 0;
};

// The locks this process holds, by handle number.
std::map<int32_t, Gehalten>& gehalten()
{
    static std::map<int32_t, Gehalten> m;
    return m;
}

int32_t& letzteNummer()
{
    static int32_t n = 0;
    return n;
}

QString fehlerText(int err) { return platform::systemFehlerText(err); }

// The lock file's entry as its held folder holds it, never followed where it is a link.
struct SperrEintrag {
    platform::Ordnerhalt ordner;
    QByteArray name;
    struct stat st {};
    int fehler = 0;   // 0: st is the entry's; ENOENT: nothing there (or no folder); else why not
    bool fremd = false;   // the folder's path passes a link that the rule for shared folders refuses
};

SperrEintrag sieheEintrag(const QString& pfad)
{
    SperrEintrag e;
    e.fehler = platform::halteOrtVon(pfad, e.ordner, e.name, &e.fremd);
    if (e.fehler == 0 && ::fstatat(e.ordner->fd(), e.name.constData(), &e.st, AT_SYMLINK_NOFOLLOW) != 0)
        e.fehler = errno;
    return e;
}

enum class Versuch { Erhalten, Belegt, Fehler };

// Exclusive lock on the whole file. Open-file-description locks conflict between any two
// opens, also inside one process, and are carried to NFS servers; where the kernel lacks
// them flock serves.
Versuch sperreFd(int fd, int* err)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return Versuch::Erhalten;
    if (errno == EAGAIN || errno == EACCES)
        return Versuch::Belegt;
    if (errno == EINVAL) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Versuch::Erhalten;
        if (errno == EWOULDBLOCK)
            return Versuch::Belegt;
    }
    *err = errno;
    return Versuch::Fehler;
}

// Whether another open holds a lock on the file, without taking one.
Versuch pruefeFd(int fd, int* err)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_GETLK, &fl) == 0)
        return fl.l_type == F_UNLCK ? Versuch::Erhalten : Versuch::Belegt;
    if (errno == EINVAL) {
        if (flock(fd, LOCK_SH | LOCK_NB) == 0) {
            flock(fd, LOCK_UN);
            return Versuch::Erhalten;
        }
        if (errno == EWOULDBLOCK)
            return Versuch::Belegt;
    }
    *err = errno;
    return Versuch::Fehler;
}

// A name as the lock file holds it: no quote, no line break.
QString sperrText(QString s)
{
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QByteArray halterText()
{
    platform::TextFileWriter w;
    w.line(QStringLiteral("Benutzer;\"") + sperrText(platform::userName()) + QLatin1Char('"'));
    w.line(QStringLiteral("Rechner;\"") + sperrText(platform::computerName()) + QLatin1Char('"'));
    w.line(QStringLiteral("Prozess;") + zahlTextL(static_cast<int64_t>(::getpid())));
    w.line(QStringLiteral("Seit;\"") +
           QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) +
           QLatin1Char('"'));
    return w.bytes();
}

void leseHalter(int fd, SperrHalter* halter)
{
    if (!halter)
        return;
    *halter = SperrHalter();
    QByteArray bytes;
    char buf[1024];
    off_t pos = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, pos);
        if (n <= 0)
            break;
        bytes.append(buf, n);
        pos += n;
        if (bytes.size() > 64 * 1024)
            break;
    }
    leseKeyZeilen(platform::splitDataLines(bytes), [&](const KeyLine& l) {
        if (l.key == QLatin1String("BENUTZER"))
            halter->benutzer = l.value();
        else if (l.key == QLatin1String("RECHNER"))
            halter->rechner = l.value();
        else if (l.key == QLatin1String("PROZESS"))
            halter->prozess = zahlLong(l.value());
        else if (l.key == QLatin1String("SEIT"))
            halter->seit = l.value();
        return true;
    });
}

const Gehalten* eigeneZuDatei(const struct stat& st, int32_t* nr)
{
    for (const auto& [n, g] : gehalten())
        if (g.dev == st.st_dev && g.ino == st.st_ino) {
            if (nr)
                *nr = n;
            return &g;
        }
    return nullptr;
}

} // namespace

QString sperrDateiPfad(const QString& projektDatei)
{
    QString p = platform::toSlashes(projektDatei);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    p = (slash >= 0 ? p.left(slash + 1) : QString()) + QStringLiteral("projekt.lck");
    return platform::resolvePath(p);
}

int32_t sperreProjektDatei(const QString& projektDatei, QString* fehler, SperrHalter* halter)
{
    const QString pfad = sperrDateiPfad(projektDatei);
    if (eigeneSperre(projektDatei) != 0) {
        if (fehler)
            *fehler = QStringLiteral("Zugriff verweigert");
        if (halter)
            pruefeSperre(projektDatei, halter);
        return 0;
    }
    // A holder that releases between our open and our lock has removed the file we opened;
    // the check of the held folder's entry against the locked file sees that, and we start again.
    for (int runde = 0; runde < 8; ++runde) {
        SperrEintrag eintrag = sieheEintrag(pfad);
        if (eintrag.fehler != 0 && eintrag.fehler != ENOENT) {
            if (fehler)
                *fehler = eintrag.fremd ? platform::fremderVerweisGrund() : fehlerText(eintrag.fehler);
            return 0;
        }
        if (!eintrag.ordner) {
            if (fehler)
                *fehler = fehlerText(ENOENT);
            return 0;
        }
        // The lock file is written in place, so only the user's own plain file with one name is
        // opened as it is. Anything else there (another member's file or link, a hard link, a
        // pipe) is never written through: it is replaced, and only where nobody holds a lock on
        // it, so that a colleague's lock file stays and tells its holder.
        bool belegt = false;
        const auto darfEntfernen = [&](int leseFd) {
            if (leseFd < 0) {
                // A plain file that cannot be read may be a colleague's lock that is held: it
                // stays. Anything else (a link, a pipe) is nobody's lock.
                struct stat st;
                belegt = ::fstatat(eintrag.ordner->fd(), eintrag.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                         S_ISREG(st.st_mode);
                return !belegt;
            }
            int err = 0;
            const Versuch v = pruefeFd(leseFd, &err);
            if (v == Versuch::Belegt) {
                belegt = true;
                leseHalter(leseFd, halter);
            }
            return v == Versuch::Erhalten;
        };
        QString grund;
        int fehlerNr = 0;
        const int fd = platform::oeffneEigeneDatei(pfad, true, darfEntfernen, &grund, &fehlerNr);
        if (fd < 0) {
            if (fehler)
                *fehler = belegt || fehlerNr == EBUSY ? QStringLiteral("Zugriff verweigert") : grund;
            return 0;
        }
        int err = 0;
        const Versuch v = sperreFd(fd, &err);
        if (v != Versuch::Erhalten) {
            if (v == Versuch::Belegt) {
                leseHalter(fd, halter);
                if (fehler)
                    *fehler = QStringLiteral("Zugriff verweigert");
            } else if (fehler) {
                *fehler = fehlerText(err);
            }
            ::close(fd);
            return 0;
        }
        struct stat anFd, imOrdner;
        if (::fstat(fd, &anFd) != 0 ||
            ::fstatat(eintrag.ordner->fd(), eintrag.name.constData(), &imOrdner, AT_SYMLINK_NOFOLLOW) != 0 ||
            anFd.st_dev != imOrdner.st_dev || anFd.st_ino != imOrdner.st_ino) {
            ::close(fd);
            continue;
        }
        const QByteArray text = halterText();
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, text.constData(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
            // The lock holds without the record; others then see an unnamed holder.
            schreibProt(QStringLiteral("F:sperreProjektDatei:") + fehlerText(errno) + QLatin1Char(' ') + pfad);
        }
        ::fdatasync(fd);
        int32_t nr = ++letzteNummer();
        if (nr <= 0)
            nr = letzteNummer() = 1;
        gehalten()[nr] = Gehalten{fd, pfad, eintrag.ordner, eintrag.name, anFd.st_dev, anFd.st_ino};
        return nr;
    }
    if (fehler)
        *fehler = QStringLiteral("Zugriff verweigert");
    return 0;
}

void gebeSperreFrei(int32_t nr)
{
    auto it = gehalten().find(nr);
    if (it == gehalten().end())
        return;
    const Gehalten g = it->second;
    gehalten().erase(it);
    // Remove the file while still holding the lock, and only when the held folder's entry still
    // is our file, so that a waiting opener never locks a file that another has replaced, and a
    // folder renamed or swapped meanwhile cannot lead the removal to another file.
    struct stat st;
    if (g.ordner && ::fstatat(g.ordner->fd(), g.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_dev == g.dev && st.st_ino == g.ino)
        ::unlinkat(g.ordner->fd(), g.name.constData(), 0);
    ::close(g.fd);
}

SperrZustand pruefeSperre(const QString& projektDatei, SperrHalter* halter)
{
    const SperrEintrag e = sieheEintrag(sperrDateiPfad(projektDatei));
    if (e.fehler != 0)
        return e.fehler == ENOENT ? SperrZustand::Frei : SperrZustand::Fremd;
    // Only a plain file can be held. A link is never followed and a folder never opened: nobody
    // holds them, and taking the lock replaces the link or says why it cannot. A pipe or a
    // device is never opened either, so that nothing in its place can hang the project list;
    // it cannot be examined and counts as held.
    if (S_ISLNK(e.st.st_mode) || S_ISDIR(e.st.st_mode))
        return SperrZustand::Frei;
    if (!S_ISREG(e.st.st_mode))
        return SperrZustand::Fremd;
    // Our own lock file is never opened a second time: on some network mounts closing any
    // open of a file drops the process's locks on it.
    if (eigeneZuDatei(e.st, nullptr)) {
        if (halter)
            *halter = SperrHalter{platform::userName(), platform::computerName(),
                                  static_cast<int64_t>(::getpid()), QString()};
        return SperrZustand::Eigen;
    }
    const int fd = ::openat(e.ordner->fd(), e.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? SperrZustand::Frei : SperrZustand::Fremd;
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_dev != e.st.st_dev || st.st_ino != e.st.st_ino) {
        ::close(fd);
        return SperrZustand::Fremd;
    }
    int err = 0;
    const Versuch v = pruefeFd(fd, &err);
    if (v != Versuch::Erhalten)
        leseHalter(fd, halter);
    ::close(fd);
    return v == Versuch::Erhalten ? SperrZustand::Frei : SperrZustand::Fremd;
}

int32_t eigeneSperre(const QString& projektDatei)
{
    const SperrEintrag e = sieheEintrag(sperrDateiPfad(projektDatei));
    if (e.fehler != 0 || !S_ISREG(e.st.st_mode))
        return 0;
    int32_t nr = 0;
    return eigeneZuDatei(e.st, &nr) ? nr : 0;
}

void entsperreProjekt(const QString& protokollText)
{
    State& s = state();
    if (s.ProjektSperreNr == 0)
        return;
    schreibProt(protokollText + s.ProjektSperrePfad);
    gebeSperreFrei(s.ProjektSperreNr);
    s.ProjektSperreNr = 0;
}

} // namespace project
