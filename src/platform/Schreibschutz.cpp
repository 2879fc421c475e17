#include "Dateitor.h"
#include "DataPath.h"
#include "StreamWrite.h"
#include "Systemfehler.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool entferneSchreibschutz(const QString& pfad, QString* fehler)
{
    const auto scheitert = [fehler](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    const QString wo = resolvePath(pfad);
    if (wo.isEmpty())
        return scheitert(leererPfadGrund());
    Ordnerhalt ordner;
    QByteArray name;
    bool fremd = false;
    if (const int e = halteOrtVon(wo, ordner, name, &fremd))
        return scheitert(fremd ? fremderVerweisGrund() : systemFehlerText(e));
    // What is no plain file is not even opened: a device may act on an open, and a link here is
    // set as the link, never as what it leads to.
    struct stat eintrag {};
    if (::fstatat(ordner->fd(), name.constData(), &eintrag, AT_SYMLINK_NOFOLLOW) != 0)
        return scheitert(systemFehlerText(errno));
    if (!S_ISREG(eintrag.st_mode))
        return scheitert(S_ISDIR(eintrag.st_mode) ? ordnerStattDateiGrund() : keineDateiGrund());
    const Wegstelle datei(::openat(ordner->fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (datei.fd() < 0)
        return scheitert(errno == ELOOP ? keineDateiGrund() : systemFehlerText(errno));
    // Whatever was put at the name since it was looked at counts as it is now.
    struct stat st {};
    if (::fstat(datei.fd(), &st) != 0)
        return scheitert(systemFehlerText(errno));
    if (!S_ISREG(st.st_mode))
        return scheitert(keineDateiGrund());
    if (::fchmod(datei.fd(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return scheitert(systemFehlerText(errno));
    return true;
}

} // namespace platform
