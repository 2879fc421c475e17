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

// Empties the folder held by fd (relativ: its path below the folder leereEintrag empties, pfad:
// its path), depth first, never following a link: everything, or with eigen only what eigen names
// (see leereEintrag). True where it is empty afterwards, else the first reason (with the entry's
// path) in fehler.
bool torLeere(int fd, const QString& relativ, const QString& pfad,
              const std::function<bool(const QString&, bool)>& eigen, QStringList* geblieben, QString& fehler)
{
    std::vector<QByteArray> namen;
    if (const int e = torNamen(fd, namen)) {
        if (fehler.isEmpty())
            fehler = toSlashes(pfad) + QStringLiteral(": ") + systemFehlerText(e);
        return false;
    }
    bool leer = true;
    for (const QByteArray& name : namen) {
        const QString rel = relativ.isEmpty() ? QFile::decodeName(name) : relativ + QLatin1Char('/') + QFile::decodeName(name);
        const QString wo = torUnter(pfad, name);
        const auto bleibt = [&](const QString& grund) {
            leer = false;
            if (geblieben)
                *geblieben << rel;
            if (!grund.isEmpty() && fehler.isEmpty())
                fehler = toSlashes(wo) + QStringLiteral(": ") + grund;
        };
        struct stat st {};
        if (::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                bleibt(systemFehlerText(errno));
            continue;
        }
        const bool ordner = S_ISDIR(st.st_mode);
        if (eigen && ((!ordner && !S_ISREG(st.st_mode)) || !eigen(rel, ordner))) {
            bleibt(QStringLiteral("nicht vom Programm angelegt, bleibt"));
            continue;
        }
        if (ordner) {
            const Wegstelle innen(torOeffneOrdner(fd, name));
            if (innen.fd() < 0) {
                bleibt(systemFehlerText(errno));
                continue;
            }
            if (!torLeere(innen.fd(), rel, wo, eigen, geblieben, fehler)) {
                leer = false;
                continue;
            }
            if (!torGleich(fd, name, innen.fd())) {
                bleibt(andererEintragGrund());
                continue;
            }
        }
        if (const int e = torEntferne(fd, name, ordner, wo))
            bleibt(systemFehlerText(e));
    }
    return leer;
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

// Makes the file name in the folder fd exclusively (modus less the umask, the folder's default
// list), to write, without waiting: -1 with errno.
int torNeu(int fd, const QByteArray& name, mode_t modus)
{
    return ::openat(fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, modus);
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
    // Held first, and removed only while its name still names what was held.
    GehaltenerEintrag halt;
    if (!halteEintrag(pfad, halt, fehler))
        return false;
    struct stat st {};
    if (halt.da() && ::fstatat(halt.ort->fd(), halt.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode))
        return torScheitert(fehler, keinOrdnerGrund());
    return entferneEintrag(halt, fehler);
}

QString andererEintragGrund()
{
    return QStringLiteral("An seiner Stelle steht inzwischen ein anderer Eintrag; der bleibt unberührt");
}

bool halteEintrag(const Ordnerhalt& ort, const QByteArray& name, const QString& pfad, GehaltenerEintrag& halt,
                  QString* fehler)
{
    halt = GehaltenerEintrag{};
    if (!ort)
        return torScheitert(fehler, systemFehlerText(EBADF));
    struct stat st {};
    if (::fstatat(ort->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || torScheitert(fehler, systemFehlerText(errno));
    if (S_ISDIR(st.st_mode)) {
        // Held open where it can be: its inode stays its own while it is held. Who it is comes
        // from what was opened, never from a second look at the name.
        Wegstelle innen(torOeffneOrdner(ort->fd(), name));
        if (innen.fd() >= 0) {
            halt.kennung = kennungVon(innen.fd());
            halt.ordner = std::make_shared<GehaltenerOrdner>(innen.gib(), pfad);
        }
    }
    if (!halt.ordner)
        halt.kennung = kennungVon(*ort, name);
    halt.ort = ort;
    halt.name = name;
    halt.pfad = pfad;
    return true;
}

bool halteEintrag(const QString& pfad, GehaltenerEintrag& halt, QString* fehler)
{
    halt = GehaltenerEintrag{};
    TorOrt ort;
    bool fremd = false;
    if (const int e = torHalte(pfad, ort, fremd))
        return (!fremd && (e == ENOENT || e == ENOTDIR)) || torScheitert(fehler, torGrund(e, fremd));
    return halteEintrag(ort.ordner, ort.name, ort.pfad, halt, fehler);
}

bool stehtNoch(const GehaltenerEintrag& halt)
{
    return halt.da() && halt.kennung.gueltig() && kennungVon(*halt.ort, halt.name) == halt.kennung;
}

bool leereEintrag(const GehaltenerEintrag& halt, const std::function<bool(const QString&, bool)>& eigen,
                  QStringList* geblieben, QString* fehler)
{
    if (!halt.ordner)
        return torScheitert(fehler, systemFehlerText(EBADF));
    QString grund;
    return torLeere(halt.ordner->fd(), QString(), halt.pfad, eigen, geblieben, grund) || torScheitert(fehler, grund);
}

bool entferneEintrag(const GehaltenerEintrag& halt, QString* fehler)
{
    if (!halt.da())
        return true;
    struct stat st {};
    if (::fstatat(halt.ort->fd(), halt.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || torScheitert(fehler, systemFehlerText(errno));
    if (!stehtNoch(halt))
        return torScheitert(fehler, andererEintragGrund());
    if (S_ISDIR(st.st_mode)) {
        // Emptied from the folder held since it was chosen (or, where it could not be opened then,
        // opened now and proven the same); its name goes only while it still names that folder.
        GehaltenerEintrag jetzt = halt;
        if (!jetzt.ordner) {
            Wegstelle innen(torOeffneOrdner(halt.ort->fd(), halt.name));
            if (innen.fd() < 0)
                return torScheitert(fehler, systemFehlerText(errno));
            if (kennungVon(innen.fd()) != halt.kennung)
                return torScheitert(fehler, andererEintragGrund());
            jetzt.ordner = std::make_shared<GehaltenerOrdner>(innen.gib(), halt.pfad);
        }
        if (!leereEintrag(jetzt, {}, nullptr, fehler))
            return false;
    }
    const int e = entferneWennNoch(*halt.ort, halt.name, halt.kennung, halt.pfad);
    return e == 0 || torScheitert(fehler, e == ESTALE ? andererEintragGrund() : systemFehlerText(e));
}

int entferneWennNoch(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k, const QString& pfad)
{
    struct stat st {};
    if (::fstatat(ordner.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (!k.gueltig() || kennungVon(ordner, name) != k)
        return ESTALE;
    return torEntferne(ordner.fd(), name, S_ISDIR(st.st_mode), pfad);
}

namespace {

// Renames the entry von of the folder a to nach of the folder b (never replacing unless
// ersetzen): 0, or the errno (EEXIST where nach is taken).
int torBenenne(int a, const QByteArray& von, int b, const QByteArray& nach, bool ersetzen)
{
    if (::renameat2(a, von.constData(), b, nach.constData(), ersetzen ? 0 : RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL || ersetzen)
        return errno;
    // A file system that knows no exclusive rename (some network shares): looked at, then renamed.
    struct stat st {};
    if (::fstatat(b, nach.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(a, von.constData(), b, nach.constData()) == 0 ? 0 : errno;
}

} // namespace

bool benenneEigenesUm(const GehaltenerOrdner& a, const QByteArray& von, const GehaltenerOrdner& b, const QByteArray& nach,
                      const Kennung& k, const QString& pfadNach, QString* fehler, bool sichern)
{
    if (!k.gueltig() || kennungVon(a, von) != k)
        return torScheitert(fehler, andererEintragGrund());
    if (const int e = fileStepFaultErrno(FileStep::Rename, pfadNach))
        return torScheitert(fehler, systemFehlerText(e));
    if (const int e = torBenenne(a.fd(), von, b.fd(), nach, false))
        return torScheitert(fehler, e == EEXIST ? toSlashes(pfadNach) + QStringLiteral(" besteht schon") : systemFehlerText(e));
    if (sichern) {
        syncOrdner(b);
        if (&a != &b)
            syncOrdner(a);
    }
    return true;
}

int oeffneEintragZumLesen(const GehaltenerOrdner& ordner, const QByteArray& name)
{
    return torLiesOeffnen(ordner.fd(), name);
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
    if (const int e = torBenenne(a.ordner->fd(), a.name, b.ordner->fd(), b.name, ersetzen))
        return torScheitert(fehler, e == EEXIST ? toSlashes(b.pfad) + QStringLiteral(" besteht schon") : systemFehlerText(e));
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

int legeNeueDateiAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& pfad, mode_t modus,
                    const QByteArray& bytes, const std::function<int(int fd)>& vorher, Kennung* kennung)
{
    if (const int e = fileStepFaultErrno(FileStep::Create, pfad))
        return e;
    Wegstelle datei(torNeu(ordner.fd(), name, modus));
    if (datei.fd() < 0)
        return errno;
    // Who the file made here is, taken before anything else: whatever fails, only that file goes,
    // never one put in its place meanwhile (a failed close leaves only the name to look at).
    const Kennung neu = kennungVon(datei.fd());
    int e = neu.gueltig() ? 0 : EIO;
    if (e == 0 && vorher)
        e = vorher(datei.fd());
    if (e == 0)
        e = writeAllChecked(datei.fd(), bytes, pfad);
    if (e == 0)
        e = syncChecked(datei.fd(), pfad);
    if (e == 0 && ::close(datei.gib()) != 0 && errno != EINTR)
        e = errno;
    if (e != 0) {
        if (neu.gueltig())
            entferneWennNoch(ordner, name, neu, pfad);
        return e;
    }
    if (kennung)
        *kennung = neu;
    return 0;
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
    if (const int e = legeNeueDateiAn(*ort.ordner, ort.name, ort.pfad, 0666, bytes, vorher))
        return torScheitert(fehler, systemFehlerText(e));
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

namespace {

// Who may read the file at pfad (opened as oeffneZumLesen opens it, with weiter) and, with bytes,
// what it holds: both from the one descriptor and the folder it was opened from.
bool torLiesMitGrenze(const QString& pfad, bool weiter, Lesegrenze& grenze, QByteArray* bytes, QString* fehler)
{
    Schreibziel ziel;
    const Wegstelle datei(torOeffneZumLesen(pfad, ziel, fehler, weiter));
    if (datei.fd() < 0)
        return false;
    struct stat st {};
    if (::fstat(datei.fd(), &st) != 0)
        return torScheitert(fehler, systemFehlerText(errno));
    if (bytes && !liesGanz(datei.fd(), *bytes, fehler))
        return false;
    grenze = lesegrenzeVon(datei.fd(), st, ziel.ordner->fd());
    return true;
}

} // namespace

bool liesMitnahme(const QString& pfad, Mitnahme& out, QString* fehler)
{
    out = Mitnahme{};
    return torLiesMitGrenze(pfad, true, out.grenze, &out.bytes, fehler);
}

bool liesLesegrenze(const QString& pfad, Lesegrenze& grenze, QString* fehler)
{
    return torLiesMitGrenze(pfad, false, grenze, nullptr, fehler);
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
