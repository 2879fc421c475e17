#include "Werkstatt.h"
#include "Ordnerliste.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

bool wsScheitert(QString* fehler, const QString& grund)
{
    if (fehler)
        *fehler = grund;
    return false;
}

QString wsNichtMehrGrund() { return QStringLiteral("An der Stelle steht nicht mehr, was das Programm dort angelegt hat"); }

// Opens the folder name of the folder fd without following a link: -1 with errno.
int wsOeffneOrdner(int fd, const QByteArray& name)
{
    return ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Whether the entry name of the folder fd is still the folder held by innen.
bool wsGleich(int fd, const QByteArray& name, int innen)
{
    struct stat a {}, b {};
    return ::fstatat(fd, name.constData(), &a, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(innen, &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A name in a folder with the path of that folder, for messages and the seam.
QString wsUnter(const QString& ordner, const QString& name)
{
    return (ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/')) + name;
}

// Empties the folder held by fd of what eigen names (relativ: the folder's path below the
// workshop, pfad: its path); true where it is empty afterwards.
bool wsRaeumeAus(int fd, const QString& relativ, const QString& pfad,
                 const std::function<bool(const QString&, bool)>& eigen, QStringList* geblieben, QString& fehler)
{
    std::vector<QByteArray> namen;
    if (const int e = namenImOrdner(fd, namen)) {
        if (fehler.isEmpty())
            fehler = toSlashes(pfad) + QStringLiteral(": ") + systemFehlerText(e);
        return false;
    }
    bool leer = true;
    for (const QByteArray& roh : namen) {
        const QString name = QFile::decodeName(roh);
        const QString rel = relativ.isEmpty() ? name : relativ + QLatin1Char('/') + name;
        const QString wo = wsUnter(pfad, name);
        const auto bleibt = [&](const QString& grund) {
            leer = false;
            if (geblieben)
                *geblieben << rel;
            if (!grund.isEmpty() && fehler.isEmpty())
                fehler = toSlashes(wo) + QStringLiteral(": ") + grund;
        };
        struct stat st {};
        if (::fstatat(fd, roh.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                bleibt(systemFehlerText(errno));
            continue;
        }
        const bool ordner = S_ISDIR(st.st_mode);
        if ((!ordner && !S_ISREG(st.st_mode)) || !eigen(rel, ordner)) {
            bleibt(QStringLiteral("nicht vom Programm angelegt, bleibt"));
            continue;
        }
        if (ordner) {
            Wegstelle innen(wsOeffneOrdner(fd, roh));
            if (innen.fd() < 0) {
                bleibt(systemFehlerText(errno));
                continue;
            }
            if (!wsRaeumeAus(innen.fd(), rel, wo, eigen, geblieben, fehler)) {
                leer = false;
                continue;
            }
            if (!wsGleich(fd, roh, innen.fd())) {
                bleibt(wsNichtMehrGrund());
                continue;
            }
        }
        if (const int e = fileStepFaultErrno(FileStep::Remove, wo)) {
            bleibt(systemFehlerText(e));
            continue;
        }
        if (::unlinkat(fd, roh.constData(), ordner ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
            bleibt(systemFehlerText(errno));
    }
    return leer;
}

} // namespace

bool legeWerkstattAn(const Ordnerhalt& eltern, const QByteArray& name, const QString& pfad, Werkstatt& w,
                     QString* fehler)
{
    w = Werkstatt{};
    if (!eltern)
        return wsScheitert(fehler, systemFehlerText(EBADF));
    if (const int e = fileStepFaultErrno(FileStep::Create, pfad))
        return wsScheitert(fehler, systemFehlerText(e));
    if (::mkdirat(eltern->fd(), name.constData(), 0700) != 0)
        return wsScheitert(fehler, errno == EEXIST ? toSlashes(pfad) + QStringLiteral(" besteht schon") : systemFehlerText(errno));
    Wegstelle fd(wsOeffneOrdner(eltern->fd(), name));
    if (fd.fd() < 0)
        return wsScheitert(fehler, systemFehlerText(errno));
    // What is opened must be the folder just made: the user's and empty. Another one put at the
    // name in between is left as it is. (Its mode is not asked: a share that shows every folder
    // with the same mode keeps its own rights.)
    struct stat st {};
    std::vector<QByteArray> namen;
    if (::fstat(fd.fd(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != dateiBenutzer() ||
        namenImOrdner(fd.fd(), namen) != 0 || !namen.empty())
        return wsScheitert(fehler, wsNichtMehrGrund());
    w.kennung = kennungVon(fd.fd());
    if (!w.kennung.gueltig())
        return wsScheitert(fehler, systemFehlerText(EIO));
    w.eltern = eltern;
    w.name = name;
    w.pfad = pfad;
    w.ordner = std::make_shared<GehaltenerOrdner>(fd.gib(), pfad);
    syncOrdner(*eltern);
    return true;
}

bool halteWerkstatt(const Ordnerhalt& eltern, const QByteArray& name, const QString& pfad, const Kennung& k,
                    Werkstatt& w)
{
    w = Werkstatt{};
    if (!eltern || !k.gueltig())
        return false;
    Wegstelle fd(wsOeffneOrdner(eltern->fd(), name));
    if (fd.fd() < 0 || kennungVon(fd.fd()) != k)
        return false;
    w.eltern = eltern;
    w.name = name;
    w.pfad = pfad;
    w.kennung = k;
    w.ordner = std::make_shared<GehaltenerOrdner>(fd.gib(), pfad);
    return true;
}

bool legeEigeneDateiAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& pfad,
                       const QByteArray& bytes, Kennung* k, QString* fehler)
{
    if (const int e = fileStepFaultErrno(FileStep::Create, pfad))
        return wsScheitert(fehler, systemFehlerText(e));
    Wegstelle fd(::openat(ordner.fd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.fd() < 0)
        return wsScheitert(fehler, errno == EEXIST ? toSlashes(pfad) + QStringLiteral(" besteht schon") : systemFehlerText(errno));
    const Kennung neu = kennungVon(fd.fd());
    int e = neu.gueltig() ? 0 : EIO;
    if (e == 0)
        e = writeAllChecked(fd.fd(), bytes, pfad);
    if (e == 0)
        e = syncChecked(fd.fd(), pfad);
    if (e == 0 && ::close(fd.gib()) != 0 && errno != EINTR)
        e = errno;
    if (e != 0) {
        // Only the file made here goes, never one put in its place meanwhile.
        if (kennungVon(ordner, name) == neu)
            ::unlinkat(ordner.fd(), name.constData(), 0);
        return wsScheitert(fehler, systemFehlerText(e));
    }
    syncOrdner(ordner);
    if (k)
        *k = neu;
    return true;
}

bool liesEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k, QByteArray& bytes)
{
    bytes.clear();
    // Looked at before anything is opened (a device may act on an open), then judged again
    // through the descriptor that is read.
    if (!k.gueltig() || kennungVon(ordner, name) != k)
        return false;
    struct stat st {};
    if (::fstatat(ordner.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    Wegstelle fd(::openat(ordner.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd() < 0 || ::fstat(fd.fd(), &st) != 0 || kennungVon(fd.fd()) != k)
        return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != dateiBenutzer() || st.st_nlink != 1 || (st.st_mode & 022) != 0)
        return false;
    constexpr qint64 kHoechstens = 1 << 16;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.fd(), puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes.clear();
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(puffer, n);
        if (bytes.size() > kHoechstens) {
            bytes.clear();
            return false;
        }
    }
}

bool benenneEigenesUm(const GehaltenerOrdner& a, const QByteArray& von, const GehaltenerOrdner& b,
                      const QByteArray& nach, const Kennung& k, const QString& pfadNach, QString* fehler)
{
    if (!k.gueltig() || kennungVon(a, von) != k)
        return wsScheitert(fehler, wsNichtMehrGrund());
    if (const int e = fileStepFaultErrno(FileStep::Rename, pfadNach))
        return wsScheitert(fehler, systemFehlerText(e));
    int r = ::renameat2(a.fd(), von.constData(), b.fd(), nach.constData(), RENAME_NOREPLACE);
    // A file system that knows no exclusive rename (some network shares): looked at, then renamed.
    if (r != 0 && errno == EINVAL) {
        struct stat st {};
        if (::fstatat(b.fd(), nach.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else if (errno == ENOENT)
            r = ::renameat(a.fd(), von.constData(), b.fd(), nach.constData());
    }
    if (r != 0)
        return wsScheitert(fehler, errno == EEXIST ? toSlashes(pfadNach) + QStringLiteral(" besteht schon") : systemFehlerText(errno));
    syncOrdner(b);
    if (&a != &b)
        syncOrdner(a);
    return true;
}

bool entferneEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k,
                         const QString& pfad, QString* fehler)
{
    const Kennung da = kennungVon(ordner, name);
    if (!da.gueltig())
        return true;
    if (da != k)
        return wsScheitert(fehler, wsNichtMehrGrund());
    if (const int e = fileStepFaultErrno(FileStep::Remove, pfad))
        return wsScheitert(fehler, systemFehlerText(e));
    if (::unlinkat(ordner.fd(), name.constData(), 0) != 0 && errno != ENOENT)
        return wsScheitert(fehler, systemFehlerText(errno));
    return true;
}

bool raeumeWerkstattAus(const Werkstatt& w, const std::function<bool(const QString& relativ, bool ordner)>& eigen,
                        QStringList* geblieben, QString* fehler)
{
    if (!w)
        return wsScheitert(fehler, systemFehlerText(EBADF));
    QString grund;
    const bool leer = wsRaeumeAus(w.ordner->fd(), QString(), w.pfad, eigen, geblieben, grund);
    if (!leer && fehler)
        *fehler = grund;
    return leer;
}

bool werkstattAmOrt(const Werkstatt& w) { return w && kennungVon(*w.eltern, w.name) == w.kennung; }

bool entferneWerkstatt(const Werkstatt& w, QString* fehler)
{
    if (!werkstattAmOrt(w))
        return wsScheitert(fehler, wsNichtMehrGrund());
    if (const int e = fileStepFaultErrno(FileStep::Remove, w.pfad))
        return wsScheitert(fehler, systemFehlerText(e));
    if (::unlinkat(w.eltern->fd(), w.name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        return wsScheitert(fehler, errno == ENOTEMPTY || errno == EEXIST
                                       ? QStringLiteral("Ordner nicht entfernt (er ist nicht leer)")
                                       : systemFehlerText(errno));
    syncOrdner(*w.eltern);
    return true;
}

int gibWerkstattOrdnerrechte(const Werkstatt& w)
{
    if (!w)
        return EBADF;
    const QByteArray probe = QFile::encodeName(schreibRestName(QStringLiteral("ordnerrechte")));
    if (::mkdirat(w.ordner->fd(), probe.constData(), 0777) != 0)
        return errno;
    struct stat st {};
    int e = ::fstatat(w.ordner->fd(), probe.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    if (::unlinkat(w.ordner->fd(), probe.constData(), AT_REMOVEDIR) != 0 && e == 0)
        e = errno;
    if (e == 0 && !S_ISDIR(st.st_mode))
        e = ENOTDIR;
    // Both folders' lists come from the same default list; only the bits the mode cuts differ,
    // and those are what the mode sets. A file system that shows every folder alike has nothing
    // to set.
    struct stat jetzt {};
    if (e == 0 && ::fstat(w.ordner->fd(), &jetzt) != 0)
        e = errno;
    if (e == 0 && (jetzt.st_mode & 07777) != (st.st_mode & 07777) && ::fchmod(w.ordner->fd(), st.st_mode & 07777) != 0)
        e = errno;
    return e;
}

} // namespace platform
