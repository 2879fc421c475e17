#include "DateiAnhang.h"
#include "DataPath.h"
#include "StreamWrite.h"
#include "Systemfehler.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool anhangScheitert(QString* fehler, const QString& grund)
{
    if (fehler)
        *fehler = grund;
    return false;
}

// Every byte to fd: 0, or the errno of the call that failed.
int haengeAlleAn(int fd, const QByteArray& bytes)
{
    qsizetype weg = 0;
    while (weg < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + weg, static_cast<size_t>(bytes.size() - weg));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        weg += n;
    }
    return 0;
}

} // namespace

bool haengeAnDatei(const QString& path, const QByteArray& bytes, QString* fehler)
{
    Schreibziel ziel;
    if (const int e = findeSchreibziel(resolvePath(path), ziel))
        return anhangScheitert(fehler, schreibzielGrund(e, ziel));
    const int ordner = ziel.ordner->fd();
    struct stat o {};
    if (::fstat(ordner, &o) != 0)
        return anhangScheitert(fehler, systemFehlerText(errno));
    const bool geteilt = istGeteilterOrdner(o);
    // Opened without waiting: a pipe in the file's place must not hold the program. A file that is
    // there is opened as it is (never O_CREAT into it); a missing one is made exclusively, so
    // that nothing another user put there meanwhile is taken for it.
    constexpr int kArt = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    for (int versuch = 0; fd < 0 && versuch < 4; ++versuch) {
        struct stat vorher {};
        if (::fstatat(ordner, ziel.name.constData(), &vorher, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!S_ISREG(vorher.st_mode))
                return anhangScheitert(fehler, keineDateiGrund());
            fd = ::openat(ordner, ziel.name.constData(), kArt);
        } else if (errno == ENOENT) {
            fd = ::openat(ordner, ziel.name.constData(), kArt | O_CREAT | O_EXCL, 0666);
        } else {
            return anhangScheitert(fehler, systemFehlerText(errno));
        }
        if (fd < 0 && errno != ENOENT && errno != EEXIST)
            return anhangScheitert(fehler, errno == ELOOP ? keineDateiGrund() : systemFehlerText(errno));
    }
    if (fd < 0)
        return anhangScheitert(fehler, systemFehlerText(EBUSY));
    // Judged by the file opened, before a byte is written: in a shared folder only the user's own
    // plain file with one name takes bytes (another's file, or a second name of a file of the
    // user's elsewhere, was put there by someone who may write the folder).
    struct stat st {};
    QString grund;
    if (::fstat(fd, &st) != 0)
        grund = systemFehlerText(errno);
    else if (!S_ISREG(st.st_mode))
        grund = keineDateiGrund();
    else if (geteilt && st.st_uid != dateiBenutzer())
        grund = QStringLiteral("Die Datei liegt in einem gemeinsamen Ordner und gehört einem anderen Benutzer");
    else if (geteilt && st.st_nlink != 1)
        grund = weitereNamenGrund();
    if (!grund.isEmpty()) {
        ::close(fd);
        return anhangScheitert(fehler, grund);
    }
    int e = haengeAlleAn(fd, bytes);
    if (e != 0)
        (void)::ftruncate(fd, st.st_size);
    if (::close(fd) != 0 && e == 0 && errno != EINTR)
        e = errno;
    return e == 0 || anhangScheitert(fehler, systemFehlerText(e));
}

} // namespace platform
