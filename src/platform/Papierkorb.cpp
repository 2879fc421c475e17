#include "Papierkorb.h"
#include "DataPath.h"
#include "Systemfehler.h"
#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Names tried in the trash before it gives up: "pro7", "pro7.2", ... A trash that holds a
// thousand entries of one name has something else wrong with it.
constexpr int kKorbNamen = 1000;

// Folders climbed at most from a held folder to the top of its mount.
constexpr int kKorbHoehe = 4096;

QString korbFehlerText(const QString& wo, const QString& grund) { return wo + QStringLiteral(": ") + grund; }

// Where a folder lies: its mount where the system says it (a rename never crosses a mount, also
// not between two mounts of one file system), else its file system.
struct KorbLage {
    dev_t geraet = 0;
    uint64_t einhaengung = 0;
    bool mitEinhaengung = false;
    ino_t knoten = 0;
};

int korbLage(int fd, KorbLage& lage)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    lage.geraet = st.st_dev;
    lage.knoten = st.st_ino;
#ifdef STATX_MNT_ID
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &sx) == 0 && (sx.stx_mask & STATX_MNT_ID)) {
        lage.einhaengung = sx.stx_mnt_id;
        lage.mitEinhaengung = true;
    }
#endif
    return 0;
}

bool korbGleicheEinhaengung(const KorbLage& a, const KorbLage& b)
{
    if (a.mitEinhaengung && b.mitEinhaengung)
        return a.einhaengung == b.einhaengung;
    return a.geraet == b.geraet;
}

// The folder name in the folder in, opened without following a link and made 0700 where missing:
// a trash folder that the user alone may read, write and search. Anything else (a link, another
// user's folder, one that anyone else may open: its group bits are an access list's mask, so they
// say it for every named entry too) is refused, and nothing is put into it.
int korbOrdner(const GehaltenerOrdner& in, const QByteArray& name, Ordnerhalt& out, QString& grund)
{
    const QString wo = in.datei(name);
    int fd = ::openat(in.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        int e = fileStepFaultErrno(FileStep::Create, wo);
        if (e == 0 && ::mkdirat(in.fd(), name.constData(), 0700) != 0 && errno != EEXIST)
            e = errno;
        if (e != 0) {
            grund = korbFehlerText(wo, systemFehlerText(e));
            return e;
        }
        syncOrdner(in);
        fd = ::openat(in.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        const int e = errno;
        grund = korbFehlerText(wo, e == ELOOP || e == ENOTDIR ? QStringLiteral("An seiner Stelle steht kein Ordner")
                                                              : systemFehlerText(e));
        return e;
    }
    out = std::make_shared<const GehaltenerOrdner>(fd, wo);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        grund = korbFehlerText(wo, systemFehlerText(errno));
        return EIO;
    }
    if (st.st_uid != dateiBenutzer()) {
        grund = korbFehlerText(wo, QStringLiteral("Der Ordner des Papierkorbs gehört einem anderen Benutzer"));
        return EPERM;
    }
    if ((st.st_mode & 077) != 0) {
        grund = korbFehlerText(wo, QStringLiteral("Andere Benutzer dürfen den Ordner des Papierkorbs öffnen oder beschreiben"));
        return EPERM;
    }
    return 0;
}

// A trash: its folders files/ and info/, held, and the folder its record's relative paths
// start from (empty: the record names the absolute path).
struct Korb {
    Ordnerhalt dateien;
    Ordnerhalt info;
    QString basis;
};

int korbTeile(const GehaltenerOrdner& korb, Korb& k, QString& grund)
{
    if (const int e = korbOrdner(korb, "files", k.dateien, grund))
        return e;
    return korbOrdner(korb, "info", k.info, grund);
}

// The folder the home trash lies in: $XDG_DATA_HOME, where it is an absolute path (the base
// directory convention ignores a relative one), else $HOME/.local/share. Empty where neither is
// known: a relative path would be taken from the working folder, the team's data folder.
QString korbDatenOrdner()
{
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    if (xdg.startsWith('/'))
        return QFile::decodeName(xdg);
    const QByteArray heim = qgetenv("HOME");
    if (heim.startsWith('/'))
        return QFile::decodeName(heim) + QStringLiteral("/.local/share");
    return {};
}

// The top of the mount the folder fd lies on, held: climbed by ".." (never a link) while the
// folder above lies on the same mount.
int korbWurzel(int fd, const QString& pfad, Ordnerhalt& wurzel)
{
    KorbLage hier;
    if (const int e = korbLage(fd, hier))
        return e;
    int jetzt = ::openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (jetzt < 0)
        return errno;
    for (int i = 0; i < kKorbHoehe; ++i) {
        const int oben = ::openat(jetzt, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        KorbLage lage;
        const int e = oben < 0 ? errno : korbLage(oben, lage);
        if (e != 0) {
            if (oben >= 0)
                ::close(oben);
            ::close(jetzt);
            return e;
        }
        const bool selbst = lage.geraet == hier.geraet && lage.knoten == hier.knoten;
        if (selbst || !korbGleicheEinhaengung(lage, hier)) {
            ::close(oben);
            // Held to read where the user may, so that the new trash in it can be synced.
            const int lesbar = ::openat(jetzt, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (lesbar >= 0) {
                ::close(jetzt);
                jetzt = lesbar;
            }
            wurzel = std::make_shared<const GehaltenerOrdner>(jetzt, echterPfad(jetzt, pfad));
            return 0;
        }
        ::close(jetzt);
        jetzt = oben;
        hier = lage;
    }
    ::close(jetzt);
    return ELOOP;
}

// The trash for an entry of the folder quelle: the home trash where it lies on quelle's mount,
// else the one at the top of quelle's mount. 0, or the errno with the reason in grund.
int korbFuer(const GehaltenerOrdner& quelle, Korb& k, QString& grund)
{
    const QString datenOrdner = korbDatenOrdner();
    if (datenOrdner.isEmpty()) {
        grund = QStringLiteral("Der Papierkorb des Benutzers ist unbekannt (weder XDG_DATA_HOME noch HOME nennen einen "
                               "absoluten Pfad)");
        return ENOENT;
    }
    Ordnerhalt daten;
    bool fremd = false;
    if (const int e = halteOrdner(datenOrdner, daten, &fremd)) {
        grund = korbFehlerText(datenOrdner, fremd ? fremderVerweisGrund() : systemFehlerText(e));
        return e;
    }
    KorbLage q, d;
    if (int e = korbLage(quelle.fd(), q); e != 0 || (e = korbLage(daten->fd(), d)) != 0) {
        grund = systemFehlerText(e);
        return e;
    }
    Ordnerhalt korb;
    if (korbGleicheEinhaengung(q, d)) {
        if (const int e = korbOrdner(*daten, "Trash", korb, grund))
            return e;
        return korbTeile(*korb, k, grund);
    }
    Ordnerhalt wurzel;
    if (const int e = korbWurzel(quelle.fd(), quelle.pfad(), wurzel)) {
        grund = korbFehlerText(quelle.pfad(), systemFehlerText(e));
        return e;
    }
    if (const int e = korbOrdner(*wurzel, ".Trash-" + QByteArray::number(dateiBenutzer()), korb, grund))
        return e;
    k.basis = wurzel->pfad();
    return korbTeile(*korb, k, grund);
}

// The record of the convention: the original place, its bytes escaped as in a URL, and the time
// of the deletion in local time. Its own format, not a data file: UTF-8 text with LF.
QByteArray korbEintrag(const QString& herkunft, const QString& basis, const QDateTime& wann)
{
    QString pfad = herkunft;
    if (!basis.isEmpty()) {
        const QString oben = basis.endsWith(QLatin1Char('/')) ? basis : basis + QLatin1Char('/');
        if (herkunft.startsWith(oben))
            pfad = herkunft.mid(oben.size());
    }
    return "[Trash Info]\nPath=" + QFile::encodeName(pfad).toPercentEncoding("/") + "\nDeletionDate=" +
           wann.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + '\n';
}

// Writes the record info/<ziel>.trashinfo exclusively: 0, EEXIST where that name is taken, or
// the errno (what was made removed again).
int korbSchreibeEintrag(const GehaltenerOrdner& info, const QByteArray& datei, const QByteArray& eintrag)
{
    const QString wo = info.datei(datei);
    if (const int e = fileStepFaultErrno(FileStep::Create, wo))
        return e;
    const int fd = ::openat(info.fd(), datei.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int e = writeAllChecked(fd, eintrag, wo);
    if (e == 0)
        e = syncChecked(fd, wo);
    if (::close(fd) != 0 && e == 0)
        e = errno;
    if (e != 0) {
        ::unlinkat(info.fd(), datei.constData(), 0);
        return e;
    }
    return 0;
}

// Moves the entry into files/<ziel> without replacing anything there: 0, or the errno.
int korbBewege(const GehaltenerOrdner& quelle, const QByteArray& name, const GehaltenerOrdner& dateien,
               const QByteArray& ziel)
{
    if (const int e = fileStepFaultErrno(FileStep::Rename, dateien.datei(ziel)))
        return e;
    if (::renameat2(quelle.fd(), name.constData(), dateien.fd(), ziel.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system without the exclusive rename: looked at, then renamed.
    struct stat st {};
    if (::fstatat(dateien.fd(), ziel.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(quelle.fd(), name.constData(), dateien.fd(), ziel.constData()) == 0 ? 0 : errno;
}

bool korbScheitert(QString* fehler, const QString& grund)
{
    if (fehler)
        *fehler = grund;
    return false;
}

} // namespace

bool verschiebeInPapierkorb(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& pfad, QString* fehler)
{
    Korb k;
    QString grund;
    if (korbFuer(ordner, k, grund) != 0)
        return korbScheitert(fehler, grund);
    // The place the entry leaves, as the system finds its held folder now.
    QString herkunft = pfad;
    if (const QString echt = echterPfad(ordner.fd(), QString()); !echt.isEmpty())
        herkunft = (echt.endsWith(QLatin1Char('/')) ? echt : echt + QLatin1Char('/')) + QFile::decodeName(name);
    const QByteArray eintrag = korbEintrag(herkunft, k.basis, QDateTime::currentDateTime());
    for (int n = 1; n <= kKorbNamen; ++n) {
        const QByteArray ziel = n == 1 ? name : name + '.' + QByteArray::number(n);
        struct stat st {};
        if (::fstatat(k.dateien->fd(), ziel.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        const QByteArray datei = ziel + ".trashinfo";
        int e = korbSchreibeEintrag(*k.info, datei, eintrag);
        if (e == EEXIST)
            continue;
        if (e != 0)
            return korbScheitert(fehler, korbFehlerText(k.info->datei(datei), systemFehlerText(e)));
        syncOrdner(*k.info);
        e = korbBewege(ordner, name, *k.dateien, ziel);
        if (e != 0) {
            ::unlinkat(k.info->fd(), datei.constData(), 0);
            syncOrdner(*k.info);
            if (e == EEXIST)
                continue;
            if (e == EXDEV)
                return korbScheitert(fehler, QStringLiteral("Der Papierkorb ") + toSlashes(k.dateien->pfad()) +
                                                 QStringLiteral(" liegt auf einem anderen Dateisystem als ") + toSlashes(pfad));
            return korbScheitert(fehler, systemFehlerText(e));
        }
        syncOrdner(*k.dateien);
        syncOrdner(ordner);
        return true;
    }
    return korbScheitert(fehler, QStringLiteral("Im Papierkorb ist kein Name für ") + QFile::decodeName(name) +
                                     QStringLiteral(" mehr frei"));
}

} // namespace platform
