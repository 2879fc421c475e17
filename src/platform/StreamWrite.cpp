#include "StreamWrite.h"
#include "Systemfehler.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString imOrdner(const QString& ziel, const QString& name)
{
    return QFileInfo(ziel).absoluteDir().filePath(name);
}

std::function<void(const QString&, const QString&)>& ordnerSyncMeldung()
{
    static std::function<void(const QString&, const QString&)> meldung;
    return meldung;
}

} // namespace

QString dateiHinterVerweisen(const QString& path)
{
    QFileInfo fi(path);
    for (int tiefe = 0; tiefe < 128 && fi.isSymLink(); ++tiefe)
        fi.setFile(fi.symLinkTarget());
    return fi.isSymLink() ? path : fi.filePath();
}

void setOrdnerSyncMeldung(std::function<void(const QString& ordner, const QString& grund)> meldung)
{
    ordnerSyncMeldung() = std::move(meldung);
}

int syncOrdner(const QString& ordner)
{
    int e = fileStepFaultErrno(FileStep::SyncFolder, ordner);
    if (e == 0) {
        const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            e = errno;
        } else {
            // Some file systems cannot sync a folder (and keep its entries their own way).
            if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
                e = errno;
            ::close(fd);
        }
    }
    if (e != 0)
        if (const auto& meldung = ordnerSyncMeldung())
            meldung(ordner, systemFehlerText(e));
    return e;
}

StreamWrite::StreamWrite(const QString& resolvedTarget, bool nurEigentuemer)
    : pfad_(resolvedTarget), ziel_(resolvedTarget), nurEigentuemer_(nurEigentuemer)
{
}

StreamWrite::~StreamWrite() { cancelWriting(); }

int StreamWrite::open()
{
    cancelWriting();
    schreibgeschuetzt_ = false;
    if (const int e = fileStepFaultErrno(FileStep::Create, pfad_))
        return e;
    // A link stays a link: the file it leads to is replaced.
    ziel_ = dateiHinterVerweisen(pfad_);
    if (QFileInfo(ziel_).isDir())
        return EISDIR;
    if (istSchreibgeschuetzt(ziel_)) {
        schreibgeschuetzt_ = true;
        return EACCES;
    }
    // An existing file's permissions are taken over below; until then nobody else may read what
    // is written.
    struct stat alt {};
    const bool ersetzt = ::stat(QFile::encodeName(ziel_).constData(), &alt) == 0;
    const mode_t rechte = ersetzt || nurEigentuemer_ ? 0600 : 0666;
#ifdef O_TMPFILE
    if (ohneNamenMoeglich()) {
        const QByteArray ordner = QFile::encodeName(QFileInfo(ziel_).absolutePath());
        fd_ = ::open(ordner.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
    }
#endif
    for (int versuch = 0; fd_ < 0 && versuch < kNamensVersuche; ++versuch) {
        const QString name = imOrdner(ziel_, schreibRestName(QFileInfo(ziel_).fileName()));
        fd_ = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, rechte);
        if (fd_ >= 0)
            name_ = name;
        else if (errno != EEXIST)
            return errno;
    }
    if (fd_ < 0)
        return EEXIST;
    if (ersetzt && !nurEigentuemer_) {
        // The group (on a shared data folder it says who else may write) before the permissions,
        // which a change of group may clear. Only a group the user belongs to can be set; else
        // the file keeps the user's, as any file the user makes.
        struct stat neu {};
        if (::fstat(fd_, &neu) == 0 && neu.st_gid != alt.st_gid)
            (void)::fchown(fd_, static_cast<uid_t>(-1), alt.st_gid);
        if (::fchmod(fd_, alt.st_mode & 0777) != 0) {
            const int e = errno;
            cancelWriting();
            return e;
        }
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

// The file without a name gets one beside its target.
int StreamWrite::benenne()
{
#ifdef O_TMPFILE
    const QByteArray quelle = "/proc/self/fd/" + QByteArray::number(fd_);
    for (int versuch = 0; versuch < kNamensVersuche; ++versuch) {
        const QString name = imOrdner(ziel_, schreibRestName(QFileInfo(ziel_).fileName()));
        if (::linkat(AT_FDCWD, quelle.constData(), AT_FDCWD, QFile::encodeName(name).constData(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
#else
    return EBADF;
#endif
}

int StreamWrite::commit() { return benenneUm(ziel_, pfad_); }

int StreamWrite::legeAb(const QString& pfad) { return benenneUm(pfad, pfad); }

int StreamWrite::benenneUm(const QString& nach, const QString& seamPfad)
{
    if (fd_ < 0)
        return EBADF;
    // Named before the step that may fail: from here on a kill leaves a file of that name,
    // which the start-up removes once it is old.
    int e = name_.isEmpty() ? benenne() : 0;
    if (e == 0)
        e = fileStepFaultErrno(FileStep::Rename, seamPfad);
    if (e == 0) {
        const int zu = ::close(fd_);
        fd_ = -1;
        if (zu != 0 && errno != EINTR)
            e = errno;
    }
    if (e == 0 && ::rename(QFile::encodeName(name_).constData(), QFile::encodeName(nach).constData()) != 0)
        e = errno;
    if (e != 0) {
        cancelWriting();
        return e;
    }
    name_.clear();
    // The new name is on the disk once its folder is; a failure there is reported, the file
    // stands all the same.
    syncOrdner(QFileInfo(nach).absolutePath());
    return 0;
}

void StreamWrite::cancelWriting()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!name_.isEmpty())
        ::unlink(QFile::encodeName(name_).constData());
    name_.clear();
}

} // namespace platform
