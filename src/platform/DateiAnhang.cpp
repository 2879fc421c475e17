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
    // Opened without waiting: a pipe in the file's place must not hold the program.
    const int fd = ::openat(ziel.ordner->fd(), ziel.name.constData(),
                            O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return anhangScheitert(fehler, systemFehlerText(errno));
    struct stat st {};
    int e = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : -1;
    if (e != 0) {
        ::close(fd);
        return anhangScheitert(fehler, e < 0 ? QStringLiteral("An ihrer Stelle steht keine gewöhnliche Datei")
                                             : systemFehlerText(e));
    }
    e = haengeAlleAn(fd, bytes);
    if (e != 0)
        (void)::ftruncate(fd, st.st_size);
    if (::close(fd) != 0 && e == 0 && errno != EINTR)
        e = errno;
    return e == 0 || anhangScheitert(fehler, systemFehlerText(e));
}

} // namespace platform
