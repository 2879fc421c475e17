#include "StreamWrite.h"
#include "Systemfehler.h"
#include "Zugriffsrechte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// A file without a name is given one through its entry in /proc (linkat with AT_EMPTY_PATH
// needs a privilege the program does not have).
bool ohneNamenMoeglich()
{
#ifdef O_TMPFILE
    static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
    return proc;
#else
    return false;
#endif
}

// Tries of a random name before the writer gives up: another writer's temporary file of the
// same name is rare, sixteen in a row means something else is wrong.
constexpr int kNamensVersuche = 16;

std::function<void(const QString&, const QString&)>& ordnerSyncMeldung()
{
    static std::function<void(const QString&, const QString&)> meldung;
    return meldung;
}

std::function<void(const QString&, const QStringList&, const QString&)>& zugriffsMeldung()
{
    static std::function<void(const QString&, const QStringList&, const QString&)> meldung;
    return meldung;
}

// The links the system follows in one path before it gives up (ELOOP).
constexpr int kVerweisTiefe = 40;

QByteArray procPfad(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// The folder part of a path ("." for a plain name) and its last part.
QByteArray ordnerTeil(const QByteArray& pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    return schnitt < 0 ? QByteArrayLiteral(".") : schnitt == 0 ? QByteArrayLiteral("/") : pfad.left(schnitt);
}
QByteArray namensTeil(const QByteArray& pfad) { return pfad.mid(pfad.lastIndexOf('/') + 1); }

// Opens a folder relative to basis (links followed as the system follows them): for reading where
// the user may, so that it can be synced, else only to hold it. The descriptor, or -1 with errno.
int oeffneOrdner(int basis, const QByteArray& pfad)
{
    const QByteArray p = pfad.isEmpty() ? QByteArrayLiteral(".") : pfad;
    const int fd = ::openat(basis, p.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::openat(basis, p.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The path of a held folder as the system finds it now.
QString echterPfad(int fd, const QString& sonst)
{
    std::vector<char> puffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(procPfad(fd).constData(), puffer.data(), puffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= puffer.size() || puffer[0] != '/')
        return sonst;
    return QFile::decodeName(QByteArray(puffer.data(), n));
}

// The user whose rights the system checks when this thread opens a file.
uid_t dateiBenutzer() { return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))); }

// The system's rule for a link in a folder that everybody may write and whose sticky bit is set
// (a shared temporary folder): it is followed only for its owner, or where it belongs to the
// folder's owner.
bool folgtVerweis(const struct stat& verweis, const struct stat& ordner)
{
    if (verweis.st_uid == dateiBenutzer())
        return true;
    if ((ordner.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
        return true;
    return verweis.st_uid == ordner.st_uid;
}

} // namespace

GehaltenerOrdner::~GehaltenerOrdner() { ::close(fd_); }

QByteArray GehaltenerOrdner::zugang(const QByteArray& name) const { return procPfad(fd_) + '/' + name; }

QString GehaltenerOrdner::datei(const QByteArray& name) const
{
    return (pfad_.endsWith(QLatin1Char('/')) ? pfad_ : pfad_ + QLatin1Char('/')) + QFile::decodeName(name);
}

int halteOrdner(const QString& pfad, Ordnerhalt& ordner)
{
    const int fd = oeffneOrdner(AT_FDCWD, QFile::encodeName(pfad));
    if (fd < 0)
        return errno;
    ordner = std::make_shared<const GehaltenerOrdner>(fd, QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()));
    return 0;
}

QString fremderVerweisGrund()
{
    return QStringLiteral("Der Verweis liegt in einem gemeinsamen Ordner und gehört einem anderen Benutzer");
}

int findeSchreibziel(const QString& pfad, Schreibziel& ziel)
{
    ziel = Schreibziel{};
    const QByteArray p = QFile::encodeName(pfad);
    const int fd = oeffneOrdner(AT_FDCWD, ordnerTeil(p));
    if (fd < 0)
        return errno;
    const Ordnerhalt ordner =
        std::make_shared<const GehaltenerOrdner>(fd, QDir::cleanPath(QFileInfo(pfad).absolutePath()));
    return findeSchreibziel(ordner, namensTeil(p), pfad, ziel);
}

int findeSchreibziel(const Ordnerhalt& start, const QByteArray& startName, const QString& pfad, Schreibziel& ziel)
{
    ziel = Schreibziel{};
    ziel.pfad = pfad;
    Ordnerhalt ordner = start;
    QByteArray name = startName;
    const auto gefunden = [&](int e) {
        ziel.ordner = ordner;
        ziel.name = name;
        if (ziel.verweis)
            ziel.pfad = ordner->datei(name);
        return e;
    };
    for (int tiefe = 0;; ++tiefe) {
        const QByteArray eintrag = name.isEmpty() ? QByteArrayLiteral(".") : name;
        struct stat st {};
        if (::fstatat(ordner->fd(), eintrag.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return errno;
            ziel.ohneZiel = tiefe > 0;
            return gefunden(tiefe > 0 ? ENOENT : 0);
        }
        if (!S_ISLNK(st.st_mode))
            return gefunden(S_ISDIR(st.st_mode) ? EISDIR : 0);
        if (tiefe == kVerweisTiefe)
            return ELOOP;
        struct stat o {};
        if (::fstat(ordner->fd(), &o) != 0)
            return errno;
        if (!folgtVerweis(st, o)) {
            ziel.fremderVerweis = true;
            return EACCES;
        }
        std::vector<char> puffer(PATH_MAX + 1);
        const ssize_t n = ::readlinkat(ordner->fd(), name.constData(), puffer.data(), puffer.size());
        if (n < 0)
            return errno;
        if (static_cast<size_t>(n) >= puffer.size())
            return ENAMETOOLONG;
        // A relative target is read from the link's real folder, held: as the system reads it.
        const QByteArray text(puffer.data(), n);
        const int fd = oeffneOrdner(text.startsWith('/') ? AT_FDCWD : ordner->fd(), ordnerTeil(text));
        if (fd < 0) {
            const int e = errno;
            ziel.ohneZiel = e == ENOENT;
            return e;
        }
        ordner = std::make_shared<const GehaltenerOrdner>(fd, echterPfad(fd, QFile::decodeName(ordnerTeil(text))));
        name = namensTeil(text);
        ziel.verweis = true;
    }
}

void setZugriffsMeldung(std::function<void(const QString& datei, const QStringList& wer, const QString& grund)> meldung)
{
    zugriffsMeldung() = std::move(meldung);
}

void meldeZugriffsverlust(const QString& datei, const QStringList& wer, const QString& grund)
{
    if (wer.isEmpty())
        return;
    if (const auto& meldung = zugriffsMeldung())
        meldung(datei, wer, grund);
}

void setOrdnerSyncMeldung(std::function<void(const QString& ordner, const QString& grund)> meldung)
{
    ordnerSyncMeldung() = std::move(meldung);
}

namespace {

int meldeSync(const QString& ordner, int e)
{
    if (e != 0)
        if (const auto& meldung = ordnerSyncMeldung())
            meldung(ordner, systemFehlerText(e));
    return e;
}

// Some file systems cannot sync a folder (and keep its entries their own way).
int syncFd(int fd)
{
    return ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP ? errno : 0;
}

} // namespace

int syncOrdner(const QString& ordner)
{
    int e = fileStepFaultErrno(FileStep::SyncFolder, ordner);
    if (e == 0) {
        const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            e = errno;
        } else {
            e = syncFd(fd);
            ::close(fd);
        }
    }
    return meldeSync(ordner, e);
}

int syncOrdner(const GehaltenerOrdner& ordner)
{
    int e = fileStepFaultErrno(FileStep::SyncFolder, ordner.pfad());
    if (e == 0) {
        e = syncFd(ordner.fd());
        // Held only (the user may not read the folder): synced where it can be opened to read.
        if (e == EBADF) {
            const int fd = ::openat(ordner.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            e = fd < 0 ? errno : syncFd(fd);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return meldeSync(ordner.pfad(), e);
}

StreamWrite::StreamWrite(const QString& resolvedTarget, bool nurEigentuemer)
    : pfad_(resolvedTarget), ziel_(resolvedTarget), nurEigentuemer_(nurEigentuemer)
{
}

StreamWrite::StreamWrite(const Schreibziel& ziel)
    : pfad_(ziel.pfad), ziel_(ziel.pfad), vorgefunden_(true), ordner_(ziel.ordner), name_(ziel.name)
{
}

StreamWrite::~StreamWrite() { cancelWriting(); }

int StreamWrite::open()
{
    cancelWriting();
    schreibgeschuetzt_ = false;
    verweisOhneZiel_ = false;
    verweisFremd_ = false;
    verloren_.clear();
    zugriffsGrund_.clear();
    // The folder is held from here on: every later step stays in it. A link stays a link: the
    // file it leads to is replaced, and only a file that is there.
    if (!vorgefunden_) {
        Schreibziel z;
        const int e = findeSchreibziel(pfad_, z);
        verweisOhneZiel_ = z.ohneZiel;
        verweisFremd_ = z.fremderVerweis;
        if (e != 0)
            return e;
        ordner_ = z.ordner;
        name_ = z.name;
        ziel_ = z.pfad;
    }
    if (!ordner_)
        return EBADF;
    if (const int e = fileStepFaultErrno(FileStep::Create, pfad_))
        return e;
    // An existing file's permissions are taken over below; until then nobody else may read what
    // is written.
    struct stat alt {};
    const bool ersetzt = ::fstatat(ordner_->fd(), name_.constData(), &alt, AT_SYMLINK_NOFOLLOW) == 0;
    if (!ersetzt && errno != ENOENT)
        return errno;
    if (ersetzt && S_ISDIR(alt.st_mode))
        return EISDIR;
    const QByteArray zugang = ordner_->zugang(name_);
    if (ersetzt && istSchreibgeschuetzt(QFile::decodeName(zugang))) {
        schreibgeschuetzt_ = true;
        return EACCES;
    }
    const mode_t rechte = ersetzt || nurEigentuemer_ ? 0600 : 0666;
#ifdef O_TMPFILE
    if (ohneNamenMoeglich())
        fd_ = ::openat(ordner_->fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
#endif
    const QString zielName = QFile::decodeName(name_);
    for (int versuch = 0; fd_ < 0 && versuch < kNamensVersuche; ++versuch) {
        const QByteArray rest = QFile::encodeName(schreibRestName(zielName));
        fd_ = ::openat(ordner_->fd(), rest.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, rechte);
        if (fd_ >= 0)
            rest_ = rest;
        else if (errno != EEXIST)
            return errno;
    }
    if (fd_ < 0)
        return EEXIST;
    int e = 0;
    if (nurEigentuemer_)
        e = nurFuerBesitzer(fd_);
    else if (ersetzt)
        e = uebertrageRechte(fd_, zugang, ziel_, alt, verloren_, zugriffsGrund_);
    if (e != 0) {
        cancelWriting();
        return e;
    }
    return 0;
}

int StreamWrite::write(const QByteArray& bytes)
{
    return fd_ < 0 ? EBADF : writeAllChecked(fd_, bytes, pfad_);
}

int StreamWrite::sync()
{
    return fd_ < 0 ? EBADF : syncChecked(fd_, pfad_);
}

QString StreamWrite::fehlerText(int errnum) const
{
    if (errnum == EACCES && schreibgeschuetzt_)
        return schreibschutzGrund(ziel_);
    if (errnum == EACCES && verweisFremd_)
        return fremderVerweisGrund();
    return systemFehlerText(errnum);
}

// The file without a name gets one beside its target, in the folder held.
int StreamWrite::benenne()
{
    const QByteArray quelle = procPfad(fd_);
    const QString zielName = QFile::decodeName(name_);
    for (int versuch = 0; versuch < kNamensVersuche; ++versuch) {
        const QByteArray rest = QFile::encodeName(schreibRestName(zielName));
        if (::linkat(AT_FDCWD, quelle.constData(), ordner_->fd(), rest.constData(), AT_SYMLINK_FOLLOW) == 0) {
            rest_ = rest;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int StreamWrite::commit()
{
    const int e = benenneUm(name_, pfad_);
    if (e == 0)
        meldeZugriffsverlust(ziel_, verloren_, zugriffsGrund_);
    return e;
}

int StreamWrite::legeAb(const QString& pfad) { return benenneUm(QFile::encodeName(QFileInfo(pfad).fileName()), pfad); }

int StreamWrite::benenneUm(const QByteArray& nach, const QString& seamPfad)
{
    if (fd_ < 0 || !ordner_)
        return EBADF;
    // Named before the step that may fail: from here on a kill leaves a file of that name,
    // which the start-up removes once it is old.
    int e = rest_.isEmpty() ? benenne() : 0;
    if (e == 0)
        e = fileStepFaultErrno(FileStep::Rename, seamPfad);
    if (e == 0) {
        const int zu = ::close(fd_);
        fd_ = -1;
        if (zu != 0 && errno != EINTR)
            e = errno;
    }
    if (e == 0 && ::renameat(ordner_->fd(), rest_.constData(), ordner_->fd(), nach.constData()) != 0)
        e = errno;
    if (e != 0) {
        cancelWriting();
        return e;
    }
    rest_.clear();
    // The new name is on the disk once its folder is; a failure there is reported, the file
    // stands all the same.
    syncOrdner(*ordner_);
    return 0;
}

void StreamWrite::cancelWriting()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!rest_.isEmpty() && ordner_)
        ::unlinkat(ordner_->fd(), rest_.constData(), 0);
    rest_.clear();
}

} // namespace platform
