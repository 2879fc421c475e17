#include "Sperrtor.h"
#include "DataPath.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

enum class Griff { Erhalten, Belegt, Fehler };

struct flock sperrBereich(short art)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = art;
    fl.l_whence = SEEK_SET;
    return fl;
}

// The answer where an open-file-description lock was refused (errno set): held by another, or,
// where the kernel lacks such locks, an exclusive flock, or the failure.
Griff sperrVerweigert(int fd, int* fehlerNr)
{
    if (errno == EAGAIN || errno == EACCES)
        return Griff::Belegt;
    if (errno == EINVAL) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Griff::Erhalten;
        if (errno == EWOULDBLOCK)
            return Griff::Belegt;
    }
    *fehlerNr = errno;
    return Griff::Fehler;
}

// The holder's lock: exclusive on the whole file. Open-file-description locks conflict between any
// two opens, also inside one process, and are carried to NFS and SMB servers; where the kernel
// lacks them flock serves.
Griff sperrGreife(int fd, int* fehlerNr)
{
    struct flock fl = sperrBereich(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return Griff::Erhalten;
    return sperrVerweigert(fd, fehlerNr);
}

// The judge's lock on what it may only read (a plain file it cannot write, or the folder in place
// of a link or a pipe): shared, so it keeps every holder out, and given up where another open holds
// a lock too: two judges that both find the other give up both, and never both go on (each takes
// its own before it looks for the other's). With flock an exclusive lock serves, as it may be taken
// on a file open only to read.
Griff pruefGreife(int fd, int* fehlerNr)
{
    struct flock fl = sperrBereich(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
        struct flock anderer = sperrBereich(F_WRLCK);
        if (::fcntl(fd, F_OFD_GETLK, &anderer) != 0) {
            *fehlerNr = errno;
            return Griff::Fehler;
        }
        if (anderer.l_type == F_UNLCK)
            return Griff::Erhalten;
        struct flock los = sperrBereich(F_UNLCK);
        ::fcntl(fd, F_OFD_SETLK, &los);
        return Griff::Belegt;
    }
    return sperrVerweigert(fd, fehlerNr);
}

// Whether another open holds a lock on the file, without taking one.
Griff sperrSieh(int fd)
{
    struct flock fl = sperrBereich(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &fl) == 0)
        return fl.l_type == F_UNLCK ? Griff::Erhalten : Griff::Belegt;
    if (errno == EINVAL) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            ::flock(fd, LOCK_UN);
            return Griff::Erhalten;
        }
        if (errno == EWOULDBLOCK)
            return Griff::Belegt;
    }
    return Griff::Fehler;
}

// The record in a lock file, read through its descriptor (at most 64 KB).
QByteArray sperrInhalt(int fd)
{
    QByteArray bytes;
    char puffer[1024];
    off_t pos = 0;
    while (bytes.size() <= 64 * 1024) {
        const ssize_t n = ::pread(fd, puffer, sizeof puffer, pos);
        if (n <= 0)
            break;
        bytes.append(puffer, n);
        pos += n;
    }
    return bytes;
}

bool gleicherEintrag(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name in the held folder still names the file held by fd.
bool nenntNoch(int ordner, const QByteArray& name, int fd)
{
    struct stat anFd {}, imOrdner {};
    return ::fstat(fd, &anFd) == 0 && ::fstatat(ordner, name.constData(), &imOrdner, AT_SYMLINK_NOFOLLOW) == 0 &&
           gleicherEintrag(anFd, imOrdner);
}

// "Benutzer <name>" of a uid; the number where the system knows no name.
QString sperrBesitzer(uid_t uid)
{
    std::vector<char> puffer(16384);
    struct passwd pw {};
    struct passwd* p = nullptr;
    if (::getpwuid_r(uid, &pw, puffer.data(), puffer.size(), &p) == 0 && p && p->pw_name)
        return QStringLiteral("Benutzer ") + QString::fromLocal8Bit(p->pw_name);
    return QStringLiteral("Benutzer ") + QString::number(uid);
}

SperrAntwort sperrVerweigert(const QString& grund)
{
    SperrAntwort a;
    a.nahme = Sperrnahme::Verweigert;
    a.grund = grund;
    return a;
}

SperrAntwort sperrBelegt(int fd)
{
    SperrAntwort a;
    a.nahme = Sperrnahme::Belegt;
    a.grund = QStringLiteral("Zugriff verweigert");
    if (fd >= 0)
        a.inhalt = sperrInhalt(fd);
    return a;
}

SperrAntwort sperrGehalten(const Ordnerhalt& ordner, const QByteArray& name, Wegstelle& fd)
{
    SperrAntwort a;
    a.nahme = Sperrnahme::Gehalten;
    struct stat st {};
    ::fstat(fd.fd(), &st);
    a.datei = Sperrdatei{fd.gib(), ordner, name, st.st_dev, st.st_ino};
    return a;
}

// The lock file made anew where nothing stands, and locked: an answer, or none where the name must
// be looked at again (another instance made a file there first, or has its judge's lock on the new
// one, or removed it before the lock held).
std::optional<SperrAntwort> sperrNeu(const Ordnerhalt& ordner, const QByteArray& name, const QString& pfad)
{
    if (const int f = fileStepFaultErrno(FileStep::Create, pfad))
        return sperrVerweigert(systemFehlerText(f));
    Wegstelle fd(::openat(ordner->fd(), name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0666));
    if (fd.fd() < 0)
        return errno == EEXIST ? std::nullopt : std::optional(sperrVerweigert(systemFehlerText(errno)));
    int fehlerNr = 0;
    const Griff g = sperrGreife(fd.fd(), &fehlerNr);
    if (g == Griff::Fehler)
        return sperrVerweigert(systemFehlerText(fehlerNr));
    if (g == Griff::Belegt || !nenntNoch(ordner->fd(), name, fd.fd()))
        return std::nullopt;
    return sperrGehalten(ordner, name, fd);
}

// Why an entry at the lock's name that nobody holds stays: whose it is, and what the system said.
QString sperrBleibtGrund(const struct stat& st, bool datei, int entfernenNr)
{
    const QString wer = sperrBesitzer(st.st_uid);
    const QString warum = systemFehlerText(entfernenNr);
    if (!datei)
        return QStringLiteral("An der Stelle der Sperrdatei steht ein Eintrag von ") + wer +
               QStringLiteral(", der keine gewöhnliche Datei ist. Niemand hält ihn, aber er lässt sich nicht entfernen (") +
               warum + QStringLiteral(").");
    if (st.st_nlink > 1)
        return QStringLiteral("Die Sperrdatei ist ein weiterer Name einer Datei von ") + wer +
               QStringLiteral(". Niemand hält sie, aber sie lässt sich nicht entfernen (") + warum +
               QStringLiteral("), und durch einen weiteren Namen wird nie geschrieben.");
    return QStringLiteral("Die Sperrdatei gehört ") + wer +
           QStringLiteral(". Niemand hält sie, aber sie lässt sich weder entfernen (") + warum +
           QStringLiteral(") noch beschreiben.");
}

// The most a lock's record may hold: its few lines with a user's and a computer's name.
constexpr off_t kSatzGroesse = 64 * 1024;

// Whether the plain file held by fd (st: its status) is empty or reads as the lock's record.
bool istSperrsatz(int fd, const struct stat& st, const std::function<bool(const QByteArray&)>& istSatz)
{
    if (st.st_size > kSatzGroesse)
        return false;
    const QByteArray bytes = sperrInhalt(fd);
    return bytes.isEmpty() || (bytes.size() <= kSatzGroesse && istSatz && istSatz(bytes));
}

// Why a plain file at the lock's name that is no lock's record stays as it is.
QString keinSatzGrund(const struct stat& st)
{
    return QStringLiteral("An der Stelle der Sperrdatei steht eine Datei von ") + sperrBesitzer(st.st_uid) +
           QStringLiteral(", die keine Sperre ist. Niemand hält sie; sie bleibt, wie sie ist, und wird weder "
                          "beschrieben noch entfernt.");
}

// Why a link, a pipe or a device at the lock's name stays where its folder takes no judge's lock.
QString keinSperrOrdnerGrund(int e)
{
    return QStringLiteral("An der Stelle der Sperrdatei steht keine gewöhnliche Datei, und ihr Ordner lässt sich "
                          "nicht sperren, um sie sicher zu ersetzen (") +
           systemFehlerText(e) + QLatin1Char(')');
}

} // namespace

SperrAntwort nimmSperrdatei(const QString& pfadRoh, const std::function<bool(const QByteArray&)>& istSatz)
{
    const QString pfad = resolvePath(pfadRoh);
    if (pfad.isEmpty())
        return sperrVerweigert(systemFehlerText(ENOENT));
    Ordnerhalt ordner;
    QByteArray name;
    bool fremd = false;
    if (const int e = halteOrtVon(pfad, ordner, name, &fremd))
        return sperrVerweigert(fremd ? fremderVerweisGrund() : systemFehlerText(e));
    const int od = ordner->fd();
    // A few rounds: another instance may make, take or give up the file between two looks.
    for (int runde = 0; runde < 8; ++runde) {
        struct stat st {};
        if (::fstatat(od, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return sperrVerweigert(systemFehlerText(errno));
            if (auto a = sperrNeu(ordner, name, pfad))
                return *a;
            continue;
        }
        if (S_ISDIR(st.st_mode))
            return sperrVerweigert(ordnerStattDateiGrund());
        // What is judged, held open: a plain file to write where the user may, else to read; a
        // link, a pipe or a device only as the entry (O_PATH: never opened, nothing waited for).
        const bool datei = S_ISREG(st.st_mode);
        bool schreibbar = false;
        Wegstelle eintrag;
        if (datei) {
            eintrag = Wegstelle(::openat(od, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            schreibbar = eintrag.fd() >= 0;
            if (!schreibbar && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY))
                eintrag = Wegstelle(::openat(od, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            // A file the user may not even read may be another's lock that is held: it cannot be
            // examined, so it counts as held and stays.
            if (eintrag.fd() < 0 && (errno == EACCES || errno == EPERM))
                return sperrBelegt(-1);
        } else {
            eintrag = Wegstelle(::openat(od, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        }
        struct stat offen {};
        if (eintrag.fd() < 0) {
            if (errno == ENOENT || errno == ELOOP || errno == ENXIO)
                continue;   // gone or swapped meanwhile: looked at anew
            return sperrVerweigert(systemFehlerText(errno));
        }
        if (::fstat(eintrag.fd(), &offen) != 0 || !gleicherEintrag(offen, st) ||
            (offen.st_mode & S_IFMT) != (st.st_mode & S_IFMT))
            continue;
        // The judge's lock: on the file itself, or on the folder where the entry takes no lock.
        Wegstelle ordnerLesen;
        int fehlerNr = 0;
        Griff g;
        if (schreibbar) {
            g = sperrGreife(eintrag.fd(), &fehlerNr);
        } else if (datei) {
            g = pruefGreife(eintrag.fd(), &fehlerNr);
        } else {
            ordnerLesen = Wegstelle(::openat(od, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (ordnerLesen.fd() < 0)
                return sperrVerweigert(keinSperrOrdnerGrund(errno));
            g = pruefGreife(ordnerLesen.fd(), &fehlerNr);
            if (g == Griff::Fehler)
                return sperrVerweigert(keinSperrOrdnerGrund(fehlerNr));
        }
        if (g == Griff::Belegt)
            return sperrBelegt(datei ? eintrag.fd() : -1);
        if (g == Griff::Fehler)
            return sperrVerweigert(systemFehlerText(fehlerNr));
        // Judged while the name named it: nobody holds it, and while the judge's lock stands nobody
        // can, nor can another instance judge it and remove it.
        // Its names are counted now, where the judge's lock holds: a file is written in place only
        // with one.
        struct stat jetzt {};
        if (::fstatat(od, name.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) != 0 || !gleicherEintrag(jetzt, offen) ||
            ::fstat(eintrag.fd(), &offen) != 0)
            continue;
        // A file with one name that is neither empty nor a lock's record was put at the lock's
        // name by someone (a colleague's notes moved there): it is not written, nor removed, its
        // only name, and the answer says whose it is. A second name goes as the entry it is.
        if (datei && offen.st_nlink == 1 && !istSperrsatz(eintrag.fd(), offen, istSatz))
            return sperrVerweigert(keinSatzGrund(offen));
        if (schreibbar && offen.st_uid == dateiBenutzer() && offen.st_nlink == 1)
            return sperrGehalten(ordner, name, eintrag);
        // Anything else is never written through: removed as the entry it is, made anew.
        int entfernenNr = fileStepFaultErrno(FileStep::Remove, pfad);
        if (entfernenNr == 0 && ::unlinkat(od, name.constData(), 0) != 0 && errno != ENOENT)
            entfernenNr = errno;
        if (entfernenNr == 0) {
            if (auto a = sperrNeu(ordner, name, pfad))
                return *a;
            continue;
        }
        if (entfernenNr != EPERM && entfernenNr != EACCES)
            return sperrVerweigert(systemFehlerText(entfernenNr));
        // Another's file that the user may not remove (a sticky folder) but may write: its content
        // is only the record of who holds it (judged above), so it is held in place.
        if (schreibbar && offen.st_nlink == 1)
            return sperrGehalten(ordner, name, eintrag);
        return sperrVerweigert(sperrBleibtGrund(offen, datei, entfernenNr));
    }
    return sperrBelegt(-1);
}

void gibSperrdateiFrei(Sperrdatei& datei)
{
    if (datei.fd < 0)
        return;
    // The name goes while the lock still holds, and only while the held folder's entry still is
    // the locked file, so that a waiting opener never locks a file another has replaced, and a
    // folder renamed or swapped meanwhile cannot lead the removal to another file.
    struct stat st {};
    if (datei.ordner && ::fstatat(datei.ordner->fd(), datei.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_dev == datei.dev && st.st_ino == datei.ino)
        ::unlinkat(datei.ordner->fd(), datei.name.constData(), 0);
    ::close(datei.fd);
    datei = Sperrdatei{};
}

int sperrdateiStatus(const QString& pfad, struct stat& st)
{
    const QString p = resolvePath(pfad);
    if (p.isEmpty())
        return ENOENT;
    Ordnerhalt ordner;
    QByteArray name;
    if (const int e = halteOrtVon(p, ordner, name))
        return e;
    return ::fstatat(ordner->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

Sperrlage sieheSperrdatei(const QString& pfad, const std::function<bool(const struct stat&)>& eigen, QByteArray* inhalt)
{
    const QString p = resolvePath(pfad);
    if (p.isEmpty())
        return Sperrlage::Frei;
    Ordnerhalt ordner;
    QByteArray name;
    if (const int e = halteOrtVon(p, ordner, name))
        return e == ENOENT ? Sperrlage::Frei : Sperrlage::Belegt;
    struct stat st {};
    if (::fstatat(ordner->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Sperrlage::Frei : Sperrlage::Belegt;
    // Only a plain file is ever held: a link, a folder, a pipe or a device is held by nobody (and
    // never opened, so nothing in its place can hang the caller); taking the lock replaces it or
    // says why it cannot.
    if (!S_ISREG(st.st_mode))
        return Sperrlage::Frei;
    // This process's own lock file is never opened a second time: on some network mounts closing
    // any open of a file drops the process's locks on it.
    if (eigen && eigen(st))
        return Sperrlage::Eigen;
    Wegstelle fd(::openat(ordner->fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd() < 0)
        return errno == ENOENT ? Sperrlage::Frei : Sperrlage::Belegt;
    struct stat offen {};
    if (::fstat(fd.fd(), &offen) != 0 || !gleicherEintrag(offen, st))
        return Sperrlage::Belegt;
    if (sperrSieh(fd.fd()) == Griff::Erhalten)
        return Sperrlage::Frei;
    if (inhalt)
        *inhalt = sperrInhalt(fd.fd());
    return Sperrlage::Belegt;
}

} // namespace platform
