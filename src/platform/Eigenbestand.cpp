/*
 * Keeps a text register of file identities, one line per entry, in a folder that only the user may
 * write. Readers and writers take the same path: the folder is opened and judged, a lock file in
 * it is locked, and the whole register is parsed. A change then edits the list in memory and
 * replaces the file whole while the lock is still held, so no other writer can slip in between
 * reading and renaming. Failures travel as errno values up to the function that turns them into a
 * German reason.
 */
#include "Eigenbestand.h"
#include "Dateitor.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kBestandDatei = QByteArrayLiteral("eigenbestand.txt");
// The lock needs a file of its own: every write renames a new file over the register, so a lock on
// the register would stay with the replaced inode and exclude nobody who opens the new one.
const QByteArray kBestandSperre = QByteArrayLiteral("eigenbestand.lck");

QString& gesetzterBestandOrdner()
{
    static QString ordner;
    return ordner;
}

// The identity from one statx of dirfd/name (flags as statx takes them): device, inode and birth
// time from the one look, so that they cannot come from two entries. Where statx fails for
// another reason than a missing entry (an old kernel, a sandbox that refuses it), from fstatat
// without the birth time.
Kennung kennungAus(int dirfd, const char* name, int flags)
{
    Kennung k;
    struct statx sx {};
    if (::statx(dirfd, name, flags, STATX_INO | STATX_BTIME, &sx) == 0) {
        // Without an inode number k stays as constructed, with inode 0, which gueltig() reports as
        // invalid.
        if (!(sx.stx_mask & STATX_INO))
            return k;
        // Packed into the form st_dev has, so that this way and the fstatat way below give the
        // same geraet for the same device.
        k.geraet = static_cast<quint64>(makedev(sx.stx_dev_major, sx.stx_dev_minor));
        k.inode = static_cast<quint64>(sx.stx_ino);
        if (sx.stx_mask & STATX_BTIME) {
            k.geburtSek = sx.stx_btime.tv_sec;
            k.geburtNsek = sx.stx_btime.tv_nsec;
        }
        return k;
    }
    struct stat st {};
    // errno is still the one statx left; it has to be tested before fstatat can overwrite it. A
    // missing entry is not looked up a second time.
    if (errno == ENOENT || errno == ENOTDIR || ::fstatat(dirfd, name, &st, flags) != 0)
        return k;
    k.geraet = static_cast<quint64>(st.st_dev);
    k.inode = static_cast<quint64>(st.st_ino);
    return k;
}

QString bestandGrund(const QString& ordner, const QString& grund)
{
    return QStringLiteral("Das Verzeichnis der eigenen Arbeitsreste (%1) kann nicht benutzt werden: %2").arg(ordner, grund);
}

// The register's folder held, made where it is missing and anlegen says so (its last folder 0700;
// a reader finds an empty register there and makes nothing), and judged: the user's own, and
// nobody else may write it.
int halteBestand(Ordnerhalt& ordner, QString* fehler, bool anlegen = true)
{
    const QString pfad = eigenbestandOrdner();
    if (pfad.isEmpty()) {
        if (fehler)
            *fehler = bestandGrund(QString(), QStringLiteral("weder XDG_STATE_HOME noch HOME nennen einen Ordner"));
        return ENOENT;
    }
    int e = halteOrdner(pfad, ordner);
    // A reader's missing folder is no error worth a text, so fehler stays untouched here.
    if (e == ENOENT && !anlegen)
        return e;
    if (e == ENOENT) {
        const QString eltern = QFileInfo(pfad).absolutePath();
        QString grund;
        if (!legeOrdnerAn(eltern, true, &grund)) {
            if (fehler)
                *fehler = bestandGrund(pfad, grund);
            return EACCES;
        }
        Ordnerhalt oben;
        if ((e = halteOrdner(eltern, oben)) != 0) {
            if (fehler)
                *fehler = bestandGrund(pfad, systemFehlerText(e));
            return e;
        }
        const QByteArray name = QFile::encodeName(QFileInfo(pfad).fileName());
        // EEXIST is accepted because another process may have made the folder since the first
        // look. Whatever stands there is still opened and judged below like a folder found at
        // once.
        if (::mkdirat(oben->fd(), name.constData(), 0700) != 0 && errno != EEXIST) {
            e = errno;
            if (fehler)
                *fehler = bestandGrund(pfad, systemFehlerText(e));
            return e;
        }
        e = halteOrdner(oben, name, pfad, ordner);
    }
    if (e != 0) {
        if (fehler)
            *fehler = bestandGrund(pfad, systemFehlerText(e));
        return e;
    }
    // Owner and rights are taken from the held descriptor, so the folder judged is the one the
    // later openat and renameat calls work in.
    struct stat st {};
    if (::fstat(ordner->fd(), &st) != 0) {
        e = errno;
        if (fehler)
            *fehler = bestandGrund(pfad, systemFehlerText(e));
        return e;
    }
    if (st.st_uid != dateiBenutzer() || istGeteilterOrdner(st)) {
        if (fehler)
            *fehler = bestandGrund(pfad, QStringLiteral("der Ordner gehört nicht dem Benutzer allein"));
        return EPERM;
    }
    return 0;
}

// The lock every reader and writer of the register takes on its own file in the held folder.
int sperreBestand(const GehaltenerOrdner& ordner, int art, Wegstelle& sperre)
{
    // Made on first use, by a reader too. A link at the name makes the open fail instead of
    // leading the lock elsewhere.
    sperre = Wegstelle(::openat(ordner.fd(), kBestandSperre.constData(),
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (sperre.fd() < 0)
        return errno;
    struct stat st {};
    if (::fstat(sperre.fd(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode) || st.st_uid != dateiBenutzer())
        return EPERM;
    // Waits as long as another holder needs; a signal only restarts the wait. Each call opens the
    // file anew, so flock also keeps threads of one process apart. The lock lasts while sperre
    // keeps its descriptor open, so the caller must hold it until its last read or write is done.
    while (::flock(sperre.fd(), art) != 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

// The register's entries, read from the held folder: only a plain file of the user's with one
// name counts; no file is an empty register.
int liesBestand(const GehaltenerOrdner& ordner, QList<EigenerEintrag>& eintraege)
{
    eintraege.clear();
    Wegstelle datei(::openat(ordner.fd(), kBestandDatei.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (datei.fd() < 0)
        return errno == ENOENT ? 0 : errno;
    struct stat st {};
    if (::fstat(datei.fd(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode) || st.st_uid != dateiBenutzer() || st.st_nlink != 1)
        return EPERM;
    QByteArray bytes;
    char puffer[8192];
    for (;;) {
        const ssize_t n = ::read(datei.fd(), puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        bytes.append(puffer, n);
    }
    // A line such as "dachimport", tab, "2049:77:1700000000.5", tab, "6162" gives the art, the
    // identity and the data "ab". The empty piece after the last newline has only one part and is
    // skipped, as is any line without exactly three; the next rewrite leaves such lines out.
    for (const QByteArray& zeile : bytes.split('\n')) {
        const QList<QByteArray> teile = zeile.split('\t');
        if (teile.size() != 3)
            continue;
        EigenerEintrag e;
        e.art = QString::fromUtf8(teile[0]);
        e.kennung = Kennung::ausText(teile[1]);
        e.daten = QByteArray::fromHex(teile[2]);
        if (!e.art.isEmpty() && e.kennung.gueltig())
            eintraege.append(e);
    }
    return 0;
}

// Replaces the register with eintraege: a new file 0600 beside it, synced, renamed over it, the
// folder synced.
int schreibeBestand(const GehaltenerOrdner& ordner, const QList<EigenerEintrag>& eintraege)
{
    // Hex keeps tabs and newlines in daten from breaking the line format. Empty daten still leaves
    // its tab, so the line splits into three parts when read back.
    QByteArray bytes;
    for (const EigenerEintrag& e : eintraege)
        bytes += e.art.toUtf8() + '\t' + e.kennung.alsText() + '\t' + e.daten.toHex() + '\n';
    const QByteArray rest = QFile::encodeName(schreibRestName(QString::fromLatin1(kBestandDatei)));
    Wegstelle datei(::openat(ordner.fd(), rest.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (datei.fd() < 0)
        return errno;
    int e = writeAllChecked(datei.fd(), bytes, ordner.datei(kBestandDatei));
    if (e == 0)
        e = syncChecked(datei.fd(), ordner.datei(kBestandDatei));
    // Renamed only after the bytes are synced: a crash leaves either the old register or the
    // complete new one at the name. Up to this step a failure costs just the new file, which is
    // removed below.
    if (e == 0 && ::renameat(ordner.fd(), rest.constData(), ordner.fd(), kBestandDatei.constData()) != 0)
        e = errno;
    if (e != 0) {
        ::unlinkat(ordner.fd(), rest.constData(), 0);
        return e;
    }
    return syncOrdner(ordner);
}

// A step on the file datei of the register's folder that failed with e (EPERM: the file is no
// plain file of the user's with one name; the folder itself was judged when it was held).
bool bestandFehler(QString* fehler, int e, const QByteArray& datei)
{
    if (fehler)
        *fehler = bestandGrund(eigenbestandOrdner(),
                               e == EPERM ? QString::fromLatin1(datei) +
                                                QStringLiteral(" ist keine gewöhnliche Datei des Benutzers mit nur einem Namen")
                                          : QString::fromLatin1(datei) + QStringLiteral(": ") + systemFehlerText(e));
    return false;
}

// Reads the register under its lock, lets aendern change the entries and writes them back.
template <typename Aenderung>
bool aendereBestand(Aenderung aendern, QString* fehler)
{
    // aendern runs under the exclusive lock and must not call back into the register: a second
    // lock taken there would wait for this one forever.
    Ordnerhalt ordner;
    if (halteBestand(ordner, fehler) != 0)
        return false;
    Wegstelle sperre;
    if (const int e = sperreBestand(*ordner, LOCK_EX, sperre))
        return bestandFehler(fehler, e, kBestandSperre);
    QList<EigenerEintrag> eintraege;
    // A register that cannot be read ends the change here; going on with an empty list would wipe
    // out the entries it holds.
    if (const int e = liesBestand(*ordner, eintraege))
        return bestandFehler(fehler, e, kBestandDatei);
    // False from aendern means nothing changed: the write and its syncs are spared, and the call
    // still succeeds.
    if (!aendern(eintraege))
        return true;
    if (const int e = schreibeBestand(*ordner, eintraege))
        return bestandFehler(fehler, e, kBestandDatei);
    return true;
}

} // namespace

QByteArray Kennung::alsText() const
{
    // The nanoseconds are a plain number without leading zeros: 1700000000 s and 5 ns become
    // "1700000000.5", which is not half a second.
    return QByteArray::number(geraet) + ':' + QByteArray::number(inode) + ':' + QByteArray::number(geburtSek) + '.' +
           QByteArray::number(geburtNsek);
}

Kennung Kennung::ausText(const QByteArray& text)
{
    const QList<QByteArray> teile = text.split(':');
    if (teile.size() != 3)
        return {};
    const QList<QByteArray> geburt = teile[2].split('.');
    if (geburt.size() != 2)
        return {};
    // All four numbers must parse in their own range, otherwise the whole identity is dropped; a
    // half-read one could match the wrong file.
    bool ok[4] = {};
    Kennung k;
    k.geraet = teile[0].toULongLong(&ok[0]);
    k.inode = teile[1].toULongLong(&ok[1]);
    k.geburtSek = geburt[0].toLongLong(&ok[2]);
    k.geburtNsek = geburt[1].toUInt(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3] ? k : Kennung{};
}

Kennung kennungVon(int fd)
{
    // With AT_EMPTY_PATH the empty name stands for fd itself, so the answer holds even if the file
    // has been renamed since it was opened.
    return fd < 0 ? Kennung{} : kennungAus(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW);
}

Kennung kennungVon(const GehaltenerOrdner& ordner, const QByteArray& name)
{
    return kennungAus(ordner.fd(), name.constData(), AT_SYMLINK_NOFOLLOW);
}

bool merkeEigenes(const QString& art, const Kennung& k, const QByteArray& daten, QString* fehler)
{
    // Tab and newline separate the register's fields and lines. Only art is written as free text,
    // so it alone has to be checked for them.
    if (!k.gueltig() || art.isEmpty() || art.contains(QLatin1Char('\t')) || art.contains(QLatin1Char('\n'))) {
        if (fehler)
            *fehler = bestandGrund(eigenbestandOrdner(), QStringLiteral("ungültiger Eintrag"));
        return false;
    }
    return aendereBestand(
        [&](QList<EigenerEintrag>& eintraege) {
            // Removing first keeps one entry per art and identity, holding the latest daten.
            eintraege.removeIf([&](const EigenerEintrag& e) { return e.art == art && e.kennung == k; });
            eintraege.append({art, k, daten});
            return true;
        },
        fehler);
}

bool istEigenes(const QString& art, const Kennung& k, QByteArray* daten)
{
    if (!k.gueltig())
        return false;
    // Reads the register afresh on each call, so entries made by another process count at once.
    // Where nothing matches, *daten is left as it was.
    for (const EigenerEintrag& e : eigeneEintraege(art))
        if (e.kennung == k) {
            if (daten)
                *daten = e.daten;
            return true;
        }
    return false;
}

QList<EigenerEintrag> eigeneEintraege(const QString& art)
{
    QList<EigenerEintrag> eintraege;
    Ordnerhalt ordner;
    // Looking creates no folder, and every failure gives an empty list. The shared lock lets
    // readers work side by side but waits for a writer to finish.
    if (halteBestand(ordner, nullptr, false) != 0)
        return {};
    Wegstelle sperre;
    if (sperreBestand(*ordner, LOCK_SH, sperre) != 0 || liesBestand(*ordner, eintraege) != 0)
        return {};
    eintraege.removeIf([&](const EigenerEintrag& e) { return e.art != art; });
    return eintraege;
}

bool vergissEigenes(const QString& art, const Kennung& k, QString* fehler)
{
    return aendereBestand(
        [&](QList<EigenerEintrag>& eintraege) {
            // The count of removed entries decides about the write: 0 leaves the file as it is.
            return eintraege.removeIf([&](const EigenerEintrag& e) { return e.art == art && e.kennung == k; }) > 0;
        },
        fehler);
}

void setEigenbestandOrdner(const QString& ordner) { gesetzterBestandOrdner() = ordner; }

QString eigenbestandOrdner()
{
    if (!gesetzterBestandOrdner().isEmpty())
        return gesetzterBestandOrdner();
    // Only an absolute path counts: XDG_STATE_HOME=state is passed over and HOME is tried next.
    // cleanPath removes the doubled slash that a value such as "/home/a/" would leave.
    const QByteArray xdg = qgetenv("XDG_STATE_HOME");
    if (!xdg.isEmpty() && xdg.startsWith('/'))
        return QDir::cleanPath(QFile::decodeName(xdg) + QStringLiteral("/tegrion"));
    const QByteArray heim = qgetenv("HOME");
    if (!heim.isEmpty() && heim.startsWith('/'))
        return QDir::cleanPath(QFile::decodeName(heim) + QStringLiteral("/.local/state/tegrion"));
    return {};
}

} // namespace platform
