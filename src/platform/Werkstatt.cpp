#include "Werkstatt.h"
#include "Ordnerliste.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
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

} // namespace

bool legeWerkstattAn(const Ordnerhalt& ort, const QByteArray& name, const QString& pfad, GehaltenerEintrag& w,
                     QString* fehler)
{
    w = GehaltenerEintrag{};
    if (!ort)
        return wsScheitert(fehler, systemFehlerText(EBADF));
    if (const int e = fileStepFaultErrno(FileStep::Create, pfad))
        return wsScheitert(fehler, systemFehlerText(e));
    if (::mkdirat(ort->fd(), name.constData(), 0700) != 0)
        return wsScheitert(fehler, errno == EEXIST ? toSlashes(pfad) + QStringLiteral(" besteht schon") : systemFehlerText(errno));
    GehaltenerEintrag neu;
    if (!halteEintrag(ort, name, pfad, neu, fehler))
        return false;
    // What is opened must be the folder just made: the user's and empty. Another one put at the
    // name in between is left as it is. (Its mode is not asked: a share that shows every folder
    // with the same mode keeps its own rights.)
    struct stat st {};
    std::vector<QByteArray> namen;
    if (!neu.ordner || ::fstat(neu.ordner->fd(), &st) != 0 || st.st_uid != dateiBenutzer() ||
        namenImOrdner(neu.ordner->fd(), namen) != 0 || !namen.empty())
        return wsScheitert(fehler, andererEintragGrund());
    if (!neu.kennung.gueltig())
        return wsScheitert(fehler, systemFehlerText(EIO));
    w = std::move(neu);
    syncOrdner(*ort);
    return true;
}

bool halteWerkstatt(const Ordnerhalt& ort, const QByteArray& name, const QString& pfad, const Kennung& k,
                    GehaltenerEintrag& w)
{
    if (k.gueltig() && halteEintrag(ort, name, pfad, w) && w.ordner && w.kennung == k)
        return true;
    w = GehaltenerEintrag{};
    return false;
}

bool entferneWerkstatt(const GehaltenerEintrag& w, QString* fehler)
{
    if (!w.ordner || !stehtNoch(w))
        return wsScheitert(fehler, andererEintragGrund());
    if (const int e = entferneWennNoch(*w.ort, w.name, w.kennung, w.pfad))
        return wsScheitert(fehler, e == ESTALE                   ? andererEintragGrund()
                                   : e == ENOTEMPTY || e == EEXIST ? QStringLiteral("Ordner nicht entfernt (er ist nicht leer)")
                                                                   : systemFehlerText(e));
    syncOrdner(*w.ort);
    return true;
}

int gibWerkstattOrdnerrechte(const GehaltenerEintrag& w)
{
    if (!w.ordner)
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
