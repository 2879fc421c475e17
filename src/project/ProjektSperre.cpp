#include "ProjektSperre.h"
#include "ProjectState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/SystemInfo.h"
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

QString fehlerText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QByteArray lokal(const QString& pfad) { return QFile::encodeName(pfad); }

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
    const QByteArray lp = lokal(pfad);
    if (eigeneSperre(projektDatei) != 0) {
        if (fehler)
            *fehler = QStringLiteral("Zugriff verweigert");
        if (halter)
            pruefeSperre(projektDatei, halter);
        return 0;
    }
    // A holder that releases between our open and our lock has removed the file we opened;
    // the check of the path against the locked file sees that, and we start again.
    for (int runde = 0; runde < 8; ++runde) {
        const int fd = ::open(lp.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (fehler)
                *fehler = fehlerText(errno);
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
        struct stat anFd, anPfad;
        if (::fstat(fd, &anFd) != 0 || ::stat(lp.constData(), &anPfad) != 0 ||
            anFd.st_dev != anPfad.st_dev || anFd.st_ino != anPfad.st_ino) {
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
        gehalten()[nr] = Gehalten{fd, pfad, anFd.st_dev, anFd.st_ino};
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
    // Remove the file while still holding the lock, and only when the path still names our
    // file, so that a waiting opener never locks a file that another has replaced.
    const QByteArray lp = lokal(g.pfad);
    struct stat st;
    if (::stat(lp.constData(), &st) == 0 && st.st_dev == g.dev && st.st_ino == g.ino)
        ::unlink(lp.constData());
    ::close(g.fd);
}

SperrZustand pruefeSperre(const QString& projektDatei, SperrHalter* halter)
{
    const QString pfad = sperrDateiPfad(projektDatei);
    const QByteArray lp = lokal(pfad);
    struct stat st;
    if (::stat(lp.constData(), &st) != 0)
        return errno == ENOENT ? SperrZustand::Frei : SperrZustand::Fremd;
    // Our own lock file is never opened a second time: on some network mounts closing any
    // open of a file drops the process's locks on it.
    if (eigeneZuDatei(st, nullptr)) {
        if (halter)
            *halter = SperrHalter{platform::userName(), platform::computerName(),
                                  static_cast<int64_t>(::getpid()), QString()};
        return SperrZustand::Eigen;
    }
    const int fd = ::open(lp.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? SperrZustand::Frei : SperrZustand::Fremd;
    int err = 0;
    const Versuch v = pruefeFd(fd, &err);
    if (v != Versuch::Erhalten)
        leseHalter(fd, halter);
    ::close(fd);
    return v == Versuch::Erhalten ? SperrZustand::Frei : SperrZustand::Fremd;
}

int32_t eigeneSperre(const QString& projektDatei)
{
    struct stat st;
    if (::stat(lokal(sperrDateiPfad(projektDatei)).constData(), &st) != 0)
        return 0;
    int32_t nr = 0;
    return eigeneZuDatei(st, &nr) ? nr : 0;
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
