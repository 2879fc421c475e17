#include "Dateitor.h"
#include "Ordnerliste.h"
#include "DataPath.h"
#include "Papierkorb.h"
#include "StreamWrite.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include "Zugriffsrechte.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

bool torScheitert(QString* fehler, const QString& grund)
{
    if (fehler)
        *fehler = grund;
    return false;
}

QString torGrund(int e, bool fremd) { return fremd ? fremderVerweisGrund() : systemFehlerText(e); }

QString keinOrdnerGrund() { return QStringLiteral("An seiner Stelle steht kein Ordner"); }

QString zweiterNameGrund()
{
    return QStringLiteral("Die Datei hat weitere Namen (harte Verweise); ihr Schreibschutz bleibt");
}

// A name in its held folder, and its path for messages and the seam.
struct TorOrt {
    Ordnerhalt ordner;
    QByteArray name;
    QString pfad;
};

// The folder of pfad's last name, walked from a held folder with the rule for links: 0, or the
// errno (EACCES with fremd for a link the rule refuses).
int torHalte(const QString& pfad, TorOrt& ort, bool& fremd)
{
    ort.pfad = resolvePath(pfad);
    fremd = false;
    if (ort.pfad.isEmpty())
        return ENOENT;
    return halteOrtVon(ort.pfad, ort.ordner, ort.name, &fremd);
}

// The status of the entry itself (a link as a link): 0, or the errno.
int torStatus(const TorOrt& ort, struct stat& st)
{
    return ::fstatat(ort.ordner->fd(), ort.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

// The entry at pfad (a link as the link) in its held folder, for the removals: Da with ort and st
// filled, Fehlt where nothing stands there (the removal has nothing to do), else Gescheitert with
// the reason in grund.
enum class TorLage { Da, Fehlt, Gescheitert };
TorLage torFinde(const QString& pfad, TorOrt& ort, struct stat& st, QString& grund)
{
    bool fremd = false;
    if (const int e = torHalte(pfad, ort, fremd)) {
        if (!fremd && (e == ENOENT || e == ENOTDIR))
            return TorLage::Fehlt;
        grund = torGrund(e, fremd);
        return TorLage::Gescheitert;
    }
    if (const int e = torStatus(ort, st)) {
        if (e == ENOENT)
            return TorLage::Fehlt;
        grund = systemFehlerText(e);
        return TorLage::Gescheitert;
    }
    return TorLage::Da;
}

QString torUnter(const QString& ordner, const QByteArray& name)
{
    return (ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/')) + QFile::decodeName(name);
}

// Removes the entry name of the folder fd (a link as the link, a folder only when empty): 0, or
// the errno; the seam is asked first with pfad.
int torEntferne(int fd, const QByteArray& name, bool ordner, const QString& pfad)
{
    if (const int e = fileStepFaultErrno(FileStep::Remove, pfad))
        return e;
    if (::unlinkat(fd, name.constData(), ordner ? AT_REMOVEDIR : 0) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

// The names in the folder held open for reading by fd (not "." or ".."), sorted: 0, or the errno.
int torNamen(int fd, std::vector<QByteArray>& namen)
{
    const int e = namenImOrdner(fd, namen);
    std::sort(namen.begin(), namen.end());
    return e;
}

// Opens the folder name of the folder held by fd to read, never through a link: -1 with errno.
int torOeffneOrdner(int fd, const QByteArray& name)
{
    return ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Whether the entry name of the folder fd is still the folder (or file) held by innen.
bool torGleich(int fd, const QByteArray& name, int innen)
{
    struct stat a {}, b {};
    return ::fstatat(fd, name.constData(), &a, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(innen, &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes everything in the folder held by fd (pfad its path), depth first, never following a
// link; true where it is empty, else the first reason (with the entry's path) in fehler.
bool torLeereBaum(int fd, const QString& pfad, QString& fehler)
{
    std::vector<QByteArray> namen;
    if (const int e = torNamen(fd, namen)) {
        fehler = toSlashes(pfad) + QStringLiteral(": ") + systemFehlerText(e);
        return false;
    }
    bool alle = true;
    const auto merke = [&](const QString& wo, const QString& grund) {
        if (fehler.isEmpty())
            fehler = toSlashes(wo) + QStringLiteral(": ") + grund;
        alle = false;
    };
    for (const QByteArray& name : namen) {
        const QString wo = torUnter(pfad, name);
        struct stat st {};
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                merke(wo, systemFehlerText(errno));
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int innen = torOeffneOrdner(fd, name);
            if (innen < 0) {
                merke(wo, systemFehlerText(errno));
                continue;
            }
            const bool leer = torLeereBaum(innen, wo, fehler);
            ::close(innen);
            if (!leer) {
                alle = false;
                continue;
            }
        }
        if (const int e = torEntferne(fd, name, S_ISDIR(st.st_mode), wo))
            merke(wo, systemFehlerText(e));
    }
    return alle;
}

// Opens the plain file name in the folder fd to read without waiting, never through a link: -1
// with errno (EINVAL for anything but a plain file). What is no plain file is not even opened: a
// device may act on an open.
int torLiesOeffnen(int fd, const QByteArray& name)
{
    struct stat vorher {};
    if (::fstatat(fd, name.constData(), &vorher, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!S_ISREG(vorher.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int d = ::openat(fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (d < 0)
        return -1;
    struct stat st {};
    const bool gelesen = ::fstat(d, &st) == 0;
    if (!gelesen || !S_ISREG(st.st_mode)) {
        const int e = gelesen ? EINVAL : errno;
        ::close(d);
        errno = e;
        return -1;
    }
    return d;
}

// Makes the file name in the folder fd exclusively (0666 less the umask, the folder's default
// list), read and write, without waiting: -1 with errno.
int torNeu(int fd, const QByteArray& name, int art)
{
    return ::openat(fd, name.constData(), art | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
}

} // namespace

bool entferneDatei(const QString& pfad, QString* fehler)
{
    if (const int e = fileStepFaultErrno(FileStep::Remove, resolvePath(pfad)))
        return torScheitert(fehler, systemFehlerText(e));
    TorOrt ort;
    struct stat st {};
    QString grund;
    if (const TorLage lage = torFinde(pfad, ort, st, grund); lage != TorLage::Da)
        return lage == TorLage::Fehlt || torScheitert(fehler, grund);
    if (S_ISDIR(st.st_mode))
        return torScheitert(fehler, ordnerStattDateiGrund());
    if (::unlinkat(ort.ordner->fd(), ort.name.constData(), 0) != 0 && errno != ENOENT)
        return torScheitert(fehler, errno == EISDIR ? ordnerStattDateiGrund() : systemFehlerText(errno));
    return true;
}

bool entferneOrdner(const QString& pfad, QString* fehler, bool* warVerweis)
{
    if (warVerweis)
        *warVerweis = false;
    TorOrt ort;
    struct stat st {};
    QString grund;
    if (const TorLage lage = torFinde(pfad, ort, st, grund); lage != TorLage::Da)
        return lage == TorLage::Fehlt || torScheitert(fehler, grund);
    if (!S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))
        return torScheitert(fehler, keinOrdnerGrund());
    if (const int e = torEntferne(ort.ordner->fd(), ort.name, S_ISDIR(st.st_mode), ort.pfad))
        return torScheitert(fehler, e == ENOTDIR ? keinOrdnerGrund() : systemFehlerText(e));
    if (warVerweis)
        *warVerweis = S_ISLNK(st.st_mode);
    return true;
}

Ordnerleerung leereOrdner(const QString& pfad)
{
    Ordnerleerung was;
    TorOrt ort;
    struct stat st {};
    if (const TorLage lage = torFinde(pfad, ort, st, was.fehler); lage != TorLage::Da) {
        was.ordnerWeg = lage == TorLage::Fehlt;
        return was;
    }
    if (S_ISLNK(st.st_mode)) {
        // Whatever the link leads to is not this folder's: the link goes, nothing behind it.
        was.verweis = true;
        if (const int e = torEntferne(ort.ordner->fd(), ort.name, false, ort.pfad))
            was.fehler = systemFehlerText(e);
        else
            was.ordnerWeg = true;
        return was;
    }
    if (!S_ISDIR(st.st_mode)) {
        was.fehler = keinOrdnerGrund();
        return was;
    }
    const int fd = torOeffneOrdner(ort.ordner->fd(), ort.name);
    if (fd < 0) {
        was.fehler = systemFehlerText(errno);
        return was;
    }
    std::vector<QByteArray> namen;
    if (const int e = torNamen(fd, namen)) {
        ::close(fd);
        was.fehler = systemFehlerText(e);
        return was;
    }
    for (const QByteArray& name : namen) {
        const QString wo = torUnter(ort.pfad, name);
        struct stat e {};
        const bool da = ::fstatat(fd, name.constData(), &e, AT_SYMLINK_NOFOLLOW) == 0;
        if (!da && errno == ENOENT)
            continue;
        int r = !da ? errno : 0;
        if (r == 0 && !name.startsWith('.') && !S_ISDIR(e.st_mode))
            r = torEntferne(fd, name, false, wo);
        if (r == 0 && !name.startsWith('.') && !S_ISDIR(e.st_mode)) {
            was.entfernt << QFile::decodeName(name);
            continue;
        }
        was.geblieben << QFile::decodeName(name);
        if (r != 0 && was.fehler.isEmpty())
            was.fehler = toSlashes(wo) + QStringLiteral(": ") + systemFehlerText(r);
    }
    // The folder goes where it is still the one emptied and nothing stayed in it.
    if (was.geblieben.isEmpty() && torGleich(ort.ordner->fd(), ort.name, fd)) {
        if (const int e = torEntferne(ort.ordner->fd(), ort.name, true, ort.pfad); e == 0)
            was.ordnerWeg = true;
        else if (e != ENOTEMPTY && e != EEXIST)
            was.fehler = systemFehlerText(e);
    }
    ::close(fd);
    if (!was.ordnerWeg && was.fehler.isEmpty())
        was.fehler = QStringLiteral("Ordner nicht entfernt (Unterordner oder versteckte Dateien)");
    return was;
}

bool entferneBaum(const QString& pfad, QString* fehler)
{
    TorOrt ort;
    struct stat st {};
    QString grund;
    if (const TorLage lage = torFinde(pfad, ort, st, grund); lage != TorLage::Da)
        return lage == TorLage::Fehlt || torScheitert(fehler, grund);
    if (S_ISLNK(st.st_mode)) {
        const int e = torEntferne(ort.ordner->fd(), ort.name, false, ort.pfad);
        return e == 0 || torScheitert(fehler, systemFehlerText(e));
    }
    if (!S_ISDIR(st.st_mode))
        return torScheitert(fehler, keinOrdnerGrund());
    const int fd = torOeffneOrdner(ort.ordner->fd(), ort.name);
    if (fd < 0)
        return torScheitert(fehler, systemFehlerText(errno));
    bool leer = torLeereBaum(fd, ort.pfad, grund);
    if (leer && !torGleich(ort.ordner->fd(), ort.name, fd)) {
        leer = false;
        grund = QStringLiteral("Der Ordner wurde während des Entfernens ersetzt");
    }
    ::close(fd);
    if (!leer)
        return torScheitert(fehler, grund);
    const int e = torEntferne(ort.ordner->fd(), ort.name, true, ort.pfad);
    return e == 0 || torScheitert(fehler, systemFehlerText(e));
}

QString andererEintragGrund()
{
    return QStringLiteral("An seiner Stelle steht inzwischen ein anderer Eintrag; der bleibt unberührt");
}

bool halteEintrag(const QString& pfad, GehaltenerEintrag& halt, QString* fehler)
{
    halt = GehaltenerEintrag{};
    TorOrt ort;
    struct stat st {};
    QString grund;
    if (const TorLage lage = torFinde(pfad, ort, st, grund); lage != TorLage::Da)
        return lage == TorLage::Fehlt || torScheitert(fehler, grund);
    if (S_ISDIR(st.st_mode)) {
        // Held open where it can be: its inode stays its own while the planner answers. Who it is
        // comes from what was opened, never from a second look at the name.
        auto ordner = std::make_shared<Wegstelle>(torOeffneOrdner(ort.ordner->fd(), ort.name));
        if (ordner->fd() >= 0 && ::fstat(ordner->fd(), &st) == 0)
            halt.ordner = std::move(ordner);
    }
    halt.ort = ort.ordner;
    halt.name = ort.name;
    halt.pfad = ort.pfad;
    halt.geraet = st.st_dev;
    halt.knoten = st.st_ino;
    return true;
}

namespace {

// Whether the entry at the held entry's name is the held one: 0 where it is, ENOENT where nothing
// stands there, ESTALE where another does, else the errno of the look.
int torHaltStatus(const GehaltenerEintrag& halt, struct stat& st)
{
    if (::fstatat(halt.ort->fd(), halt.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    return st.st_dev == halt.geraet && st.st_ino == halt.knoten ? 0 : ESTALE;
}

} // namespace

bool stehtNoch(const GehaltenerEintrag& halt)
{
    struct stat st {};
    return halt.da() && torHaltStatus(halt, st) == 0;
}

bool entferneEintrag(const GehaltenerEintrag& halt, QString* fehler)
{
    if (!halt.da())
        return true;
    struct stat st {};
    if (const int e = torHaltStatus(halt, st))
        return e == ENOENT || torScheitert(fehler, e == ESTALE ? andererEintragGrund() : systemFehlerText(e));
    const int oben = halt.ort->fd();
    if (!S_ISDIR(st.st_mode)) {
        const int e = torEntferne(oben, halt.name, false, halt.pfad);
        return e == 0 || torScheitert(fehler, systemFehlerText(e));
    }
    // Emptied from the folder held since it was chosen (or, where it could not be opened then,
    // opened now and proven the same); its name goes only while it still names that folder.
    Wegstelle jetzt;
    int fd = halt.ordner ? halt.ordner->fd() : -1;
    if (fd < 0) {
        jetzt = Wegstelle(torOeffneOrdner(oben, halt.name));
        if (jetzt.fd() < 0)
            return torScheitert(fehler, systemFehlerText(errno));
        fd = jetzt.fd();
    }
    if (!torGleich(oben, halt.name, fd))
        return torScheitert(fehler, andererEintragGrund());
    QString grund;
    if (!torLeereBaum(fd, halt.pfad, grund))
        return torScheitert(fehler, grund);
    if (!torGleich(oben, halt.name, fd))
        return torScheitert(fehler, andererEintragGrund());
    const int e = torEntferne(oben, halt.name, true, halt.pfad);
    return e == 0 || torScheitert(fehler, systemFehlerText(e));
}

bool inDenPapierkorb(const QString& pfad, QString* fehler)
{
    TorOrt ort;
    struct stat st {};
    QString grund;
    if (const TorLage lage = torFinde(pfad, ort, st, grund); lage != TorLage::Da)
        return torScheitert(fehler, lage == TorLage::Fehlt ? systemFehlerText(ENOENT) : grund);
    // Moved from the folder held here, never walked to again by its path: a folder of the path
    // swapped for a link meanwhile cannot send anything else into the trash.
    return verschiebeInPapierkorb(*ort.ordner, ort.name, ort.pfad, fehler);
}

bool benenneUm(const QString& von, const QString& nach, bool ersetzen, QString* fehler)
{
    TorOrt a, b;
    bool fremd = false;
    if (const int e = torHalte(von, a, fremd))
        return torScheitert(fehler, torGrund(e, fremd));
    if (const int e = torHalte(nach, b, fremd))
        return torScheitert(fehler, torGrund(e, fremd));
    if (const int e = fileStepFaultErrno(FileStep::Rename, b.pfad))
        return torScheitert(fehler, systemFehlerText(e));
    int r = ::renameat2(a.ordner->fd(), a.name.constData(), b.ordner->fd(), b.name.constData(),
                        ersetzen ? 0 : RENAME_NOREPLACE);
    // A file system that knows no exclusive rename (some network shares): looked at, then renamed.
    if (r != 0 && errno == EINVAL && !ersetzen) {
        struct stat st {};
        if (::fstatat(b.ordner->fd(), b.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else if (errno == ENOENT)
            r = ::renameat(a.ordner->fd(), a.name.constData(), b.ordner->fd(), b.name.constData());
    }
    if (r != 0) {
        if (errno == EEXIST)
            return torScheitert(fehler, toSlashes(b.pfad) + QStringLiteral(" besteht schon"));
        return torScheitert(fehler, systemFehlerText(errno));
    }
    return true;
}

bool legeOrdnerAn(const QString& pfad, bool mitEltern, QString* fehler)
{
    const QString wo = resolvePath(pfad);
    if (mitEltern) {
        // Each missing folder on the way, from the top; a link on the way is judged as every walk
        // judges it.
        const QStringList teile = wo.split(QLatin1Char('/'));
        QString bisher = wo.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
        for (qsizetype i = 0; i + 1 < teile.size(); ++i) {
            if (teile[i].isEmpty() || teile[i] == u".")
                continue;
            bisher = bisher.isEmpty() || bisher.endsWith(QLatin1Char('/')) ? bisher + teile[i]
                                                                           : bisher + QLatin1Char('/') + teile[i];
            if (teile[i] != u".." && !legeOrdnerAn(bisher, false, fehler))
                return false;
        }
    }
    TorOrt ort;
    bool fremd = false;
    if (const int e = torHalte(wo, ort, fremd))
        return torScheitert(fehler, torGrund(e, fremd));
    if (const int e = fileStepFaultErrno(FileStep::Create, ort.pfad))
        return torScheitert(fehler, systemFehlerText(e));
    if (::mkdirat(ort.ordner->fd(), ort.name.constData(), 0777) == 0) {
        syncOrdner(*ort.ordner);
        return true;
    }
    if (errno != EEXIST)
        return torScheitert(fehler, systemFehlerText(errno));
    // Something stands there: a folder, or a link the rule follows to a folder, will do.
    Ordnerhalt dort;
    fremd = false;
    const int e = halteOrdner(ort.pfad, dort, &fremd);
    if (e == 0)
        return true;
    return torScheitert(fehler, fremd ? fremderVerweisGrund() : e == ENOTDIR ? keinOrdnerGrund() : systemFehlerText(e));
}

namespace {

// legeDateiAn, with vorher asked with the new file's descriptor before a byte is written (0, or
// the errno that stops it).
bool torLegeAn(const QString& pfad, const QByteArray& bytes, QString* fehler, const std::function<int(int fd)>& vorher)
{
    TorOrt ort;
    bool fremd = false;
    if (const int e = torHalte(pfad, ort, fremd))
        return torScheitert(fehler, torGrund(e, fremd));
    if (const int e = fileStepFaultErrno(FileStep::Create, ort.pfad))
        return torScheitert(fehler, systemFehlerText(e));
    const int fd = torNeu(ort.ordner->fd(), ort.name, O_WRONLY);
    if (fd < 0)
        return torScheitert(fehler, systemFehlerText(errno));
    int e = vorher ? vorher(fd) : 0;
    if (e == 0)
        e = writeAllChecked(fd, bytes, ort.pfad);
    if (e == 0)
        e = syncChecked(fd, ort.pfad);
    if (e != 0) {
        // Only the file made here goes, never one put in its place meanwhile.
        if (torGleich(ort.ordner->fd(), ort.name, fd))
            ::unlinkat(ort.ordner->fd(), ort.name.constData(), 0);
        ::close(fd);
        return torScheitert(fehler, systemFehlerText(e));
    }
    // Who the file made here is, taken before its descriptor goes: a failed close leaves only the
    // name to look at, and only the file made here goes, never one put in its place meanwhile.
    struct stat gemacht {};
    const bool bekannt = ::fstat(fd, &gemacht) == 0;
    if (::close(fd) != 0 && errno != EINTR) {
        e = errno;
        struct stat jetzt {};
        if (bekannt && ::fstatat(ort.ordner->fd(), ort.name.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
            jetzt.st_dev == gemacht.st_dev && jetzt.st_ino == gemacht.st_ino)
            ::unlinkat(ort.ordner->fd(), ort.name.constData(), 0);
        return torScheitert(fehler, systemFehlerText(e));
    }
    syncOrdner(*ort.ordner);
    return true;
}

} // namespace

bool legeDateiAn(const QString& pfad, const QByteArray& bytes, QString* fehler) { return torLegeAn(pfad, bytes, fehler, {}); }

namespace {

// The file a reader found (e: findeSchreibziel's answer) opened to read (see oeffneZumLesen).
int torLiesZiel(int e, const Schreibziel& ziel, QString* fehler, bool weiter)
{
    const auto scheitert = [fehler](int nr, const QString& grund) {
        if (fehler)
            *fehler = grund;
        errno = nr;
        return -1;
    };
    if (e != 0)
        return scheitert(e == EISDIR ? EINVAL : e, schreibzielGrund(e, ziel));
    const int fd = torLiesOeffnen(ziel.ordner->fd(), ziel.name);
    if (fd < 0) {
        // A link put at the name since it was looked at is no plain file either (ELOOP).
        const int nr = errno == ELOOP ? EINVAL : errno;
        struct stat st {};
        const bool ordner = nr == EINVAL && ::fstatat(ziel.ordner->fd(), ziel.name.constData(), &st,
                                                      AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        return scheitert(nr, ordner ? ordnerStattDateiGrund() : nr == EINVAL ? keineDateiGrund() : systemFehlerText(nr));
    }
    if (!weiter)
        return fd;
    // The bytes go on: a second name of the user's own file in a shared folder may have been made
    // by anyone who may write there, to carry the user's private file out through it.
    struct stat o {}, st {};
    int nr = ::fstat(ziel.ordner->fd(), &o) != 0 || ::fstat(fd, &st) != 0 ? errno : 0;
    QString grund = nr != 0 ? systemFehlerText(nr) : QString();
    if (nr == 0 && istGeteilterOrdner(o) && st.st_uid == dateiBenutzer() && st.st_nlink > 1) {
        nr = EACCES;
        grund = weitereNamenGrund();
    }
    if (nr == 0)
        return fd;
    ::close(fd);
    return scheitert(nr, grund);
}

} // namespace

namespace {

// oeffneZumLesen, with the place the file was found (its folder held) in ziel.
int torOeffneZumLesen(const QString& pfad, Schreibziel& ziel, QString* fehler, bool weiter)
{
    const QString wo = resolvePath(pfad);
    if (wo.isEmpty()) {
        if (fehler)
            *fehler = leererPfadGrund();
        errno = ENOENT;
        return -1;
    }
    const int e = findeSchreibziel(wo, ziel);
    return torLiesZiel(e, ziel, fehler, weiter);
}

} // namespace

int oeffneZumLesen(const QString& pfad, QString* fehler, bool weiter)
{
    Schreibziel ziel;
    return torOeffneZumLesen(pfad, ziel, fehler, weiter);
}

int oeffneZumLesen(const Ordnerhalt& ordner, const QByteArray& name, const QString& pfad, QString* fehler, bool weiter)
{
    if (!ordner) {
        if (fehler)
            *fehler = systemFehlerText(EBADF);
        errno = EBADF;
        return -1;
    }
    Schreibziel ziel;
    const int e = findeSchreibziel(ordner, name, pfad, ziel);
    return torLiesZiel(e, ziel, fehler, weiter);
}

int oeffneZumLesenOhneWarten(const QString& pfad) { return oeffneZumLesen(pfad); }

bool liesDateiGeprueft(const QString& pfad, QByteArray& out, QString* fehler)
{
    out.clear();
    const int fd = oeffneZumLesen(pfad, fehler, true);
    if (fd < 0)
        return false;
    // A plain file gives its bytes at once: without waiting for nothing but a pipe.
    const bool gelesen = liesGanz(fd, out, fehler);
    ::close(fd);
    return gelesen;
}

bool liesMitnahme(const QString& pfad, Mitnahme& out, QString* fehler)
{
    out = Mitnahme{};
    Schreibziel ziel;
    const Wegstelle datei(torOeffneZumLesen(pfad, ziel, fehler, true));
    if (datei.fd() < 0)
        return false;
    // The bytes, and the rights they were read with, from the one descriptor and the folder it was
    // opened from.
    struct stat st {};
    if (::fstat(datei.fd(), &st) != 0)
        return torScheitert(fehler, systemFehlerText(errno));
    if (!liesGanz(datei.fd(), out.bytes, fehler))
        return false;
    out.grenze = lesegrenzeVon(datei.fd(), st, ziel.ordner->fd());
    return true;
}

bool liesLesegrenze(const QString& pfad, Lesegrenze& grenze, QString* fehler)
{
    Schreibziel ziel;
    const Wegstelle datei(torOeffneZumLesen(pfad, ziel, fehler, false));
    if (datei.fd() < 0)
        return false;
    struct stat st {};
    if (::fstat(datei.fd(), &st) != 0)
        return torScheitert(fehler, systemFehlerText(errno));
    grenze = lesegrenzeVon(datei.fd(), st, ziel.ordner->fd());
    return true;
}

bool kopiereDatei(const QString& von, const QString& nach, bool ersetzen, QString* fehler)
{
    Mitnahme m;
    if (!liesMitnahme(von, m, fehler))
        return false;
    return ersetzen ? writeFileAtomic(nach, m.bytes, fehler, m.grenze)
                    : torLegeAn(nach, m.bytes, fehler, [&m](int fd) { return begrenzeLesen(fd, m.grenze); });
}

bool entferneSchreibschutz(const QString& pfad, QString* fehler)
{
    TorOrt ort;
    struct stat st {};
    QString grund;
    const TorLage lage = torFinde(pfad, ort, st, grund);
    if (lage != TorLage::Da)
        return torScheitert(fehler, lage == TorLage::Fehlt ? systemFehlerText(ENOENT) : grund);
    // Only a plain file is opened (a device may act on an open), never through a link at the name;
    // whatever stands there by then counts as it is then.
    const Wegstelle datei(torLiesOeffnen(ort.ordner->fd(), ort.name));
    if (datei.fd() < 0)
        return torScheitert(fehler, errno == EINVAL || errno == ELOOP
                                        ? (S_ISDIR(st.st_mode) ? ordnerStattDateiGrund() : keineDateiGrund())
                                        : systemFehlerText(errno));
    if (::fstat(datei.fd(), &st) != 0)
        return torScheitert(fehler, systemFehlerText(errno));
    // A second name may be anyone's who may write a folder where the file stands: a member's hard
    // link to a read-only file of the planner's would lend that file the write right.
    if (st.st_nlink > 1)
        return torScheitert(fehler, zweiterNameGrund());
    if (::fchmod(datei.fd(), (st.st_mode & 07777) | S_IWUSR) != 0)
        return torScheitert(fehler, systemFehlerText(errno));
    return true;
}

bool eigenerEintrag(const QString& pfad)
{
    TorOrt ort;
    struct stat st {};
    QString grund;
    if (torFinde(pfad, ort, st, grund) != TorLage::Da)
        return false;
    return st.st_uid == dateiBenutzer() || st.st_uid == 0;
}

} // namespace platform
