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
#include <utility>
#include <vector>

namespace platform {

bool ohneNamenMoeglich()
{
#ifdef O_TMPFILE
    // A file without a name is given one through its entry in /proc (linkat with AT_EMPTY_PATH
    // needs a privilege the program does not have).
    static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
    return proc;
#else
    return false;
#endif
}

namespace {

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


// The folder part of a path ("." for a plain name) and its last part.
QByteArray ordnerTeil(const QByteArray& pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    return schnitt < 0 ? QByteArrayLiteral(".") : schnitt == 0 ? QByteArrayLiteral("/") : pfad.left(schnitt);
}
QByteArray namensTeil(const QByteArray& pfad) { return pfad.mid(pfad.lastIndexOf('/') + 1); }


} // namespace

QByteArray procPfad(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// The path of a held folder as the system finds it now.
QString echterPfad(int fd, const QString& sonst)
{
    std::vector<char> puffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(procPfad(fd).constData(), puffer.data(), puffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= puffer.size() || puffer[0] != '/')
        return sonst;
    return QFile::decodeName(QByteArray(puffer.data(), n));
}

uid_t dateiBenutzer() { return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))); }

bool istGeteilterOrdner(const struct stat& ordner)
{
    // Who owns the folder decides, not its mode of the moment: a mode is a state, ownership is
    // control. A member owns the project folders he makes and may give himself write again at any
    // moment (chmod 2555 after planting his links, 2775 again after the save went through them).
    if (ordner.st_uid != dateiBenutzer() && ordner.st_uid != 0)
        return true;
    // The user's own or root's: with an access list the group bits are its mask, so a named user
    // or group that may write, and the owning group that may, all pass it, and the bits say
    // whether any of them may.
    return (ordner.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

namespace {

// In a shared folder (another user's, whatever its mode, or one of this user's or root's that
// anyone else may write, sticky or not) a link is followed only where it belongs to this user or
// to root: anyone else who may write there, or may make it writable, may have planted it to lead
// a save, an append, a removal or a read into this user's own files elsewhere, which only the link
// reaches. Not the folder's owner either: the kernel's protected_symlinks trusts him because in
// /tmp that is root, but in a team's data folder a colleague owns every project folder he made
// (2775 member:team), and his links there steered the planner's saves into the planner's private
// files, also once he had closed the folder to himself (2555). The system's own rules take only
// sticky folders and are off on some machines; the program judges itself.
bool folgtVerweis(const struct stat& verweis, const struct stat& ordner)
{
    if (verweis.st_uid == dateiBenutzer() || verweis.st_uid == 0)
        return true;
    return !istGeteilterOrdner(ordner);
}

// What the walks of one save met: the links followed (counted together, as the system counts
// them in one path) and a link the rule for shared folders does not follow.
struct Gang {
    int verweise = 0;
    bool fremd = false;
};

// The text of the link held by fd: 0, or the errno.
int liesVerweis(int fd, QByteArray& text)
{
    std::vector<char> puffer(PATH_MAX + 1);
    const ssize_t n = ::readlinkat(fd, "", puffer.data(), puffer.size());
    if (n < 0)
        return errno;
    if (static_cast<size_t>(n) >= puffer.size())
        return ENAMETOOLONG;
    text = QByteArray(puffer.data(), n);
    return 0;
}

// Whether this user may follow a link (verweis: its own status) found in the folder held by
// ordner: 0, or EACCES with gang.fremd set (the rule for shared folders), or ELOOP once too many
// links were followed.
int darfFolgen(const struct stat& verweis, int ordner, Gang& gang)
{
    if (++gang.verweise > kVerweisTiefe)
        return ELOOP;
    struct stat o {};
    if (::fstat(ordner, &o) != 0)
        return errno;
    if (!folgtVerweis(verweis, o)) {
        gang.fremd = true;
        return EACCES;
    }
    return 0;
}

// Walks the folder path pfad from the folder basis (AT_FDCWD: the working folder; an absolute
// path starts at the root) one name at a time, and never lets the system follow a link: each name
// is opened as it stands (O_PATH|O_NOFOLLOW) from the folder held before it, and a link there is
// judged (darfFolgen), read and its text walked in its place, from that same folder. So a link
// that another user put in the middle of the path in a shared folder is refused as one at its end
// is, also where the system's own rule is off, and no folder of the path can be swapped between
// two of its names. The folder reached, held for reading where the user may (so that it can be
// synced), else only held; -1 with errno: ENOTDIR for a file on the way, ELOOP, EACCES.
int geheZuOrdner(int basis, const QByteArray& pfad, Gang& gang)
{
    std::vector<QByteArray> offen;   // the names still to walk, the next one last
    const auto lege = [&offen](const QByteArray& text) {
        const QList<QByteArray> namen = text.split('/');
        for (auto it = namen.crbegin(); it != namen.crend(); ++it)
            if (!it->isEmpty() && *it != ".")
                offen.push_back(*it);
    };
    Wegstelle ordner(::openat(basis, pfad.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (ordner.fd() < 0)
        return -1;
    lege(pfad);
    while (!offen.empty()) {
        const QByteArray name = offen.back();
        offen.pop_back();
        Wegstelle stelle(::openat(ordner.fd(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (stelle.fd() < 0 || ::fstat(stelle.fd(), &st) != 0)
            return -1;
        if (S_ISDIR(st.st_mode)) {
            ordner = std::move(stelle);
            continue;
        }
        int e = S_ISLNK(st.st_mode) ? darfFolgen(st, ordner.fd(), gang) : ENOTDIR;
        QByteArray text;
        if (e == 0)
            e = liesVerweis(stelle.fd(), text);
        if (e == 0 && text.startsWith('/')) {
            ordner = Wegstelle(::openat(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (ordner.fd() < 0)
                e = errno;
        }
        if (e != 0) {
            errno = e;
            return -1;
        }
        lege(text);
    }
    const int lesbar = ::openat(ordner.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lesbar >= 0 || errno != EACCES)
        return lesbar;
    return ordner.gib();
}

// The folder a walk leads to, held, with its path for messages and the seam (where a link led
// there: as the system finds it now, ordnerPfad only where it cannot say). The seam is asked once
// the folder is held (a test swaps folders there). 0, or the errno.
int halte(int basis, const QByteArray& pfad, const QString& ordnerPfad, bool ueberVerweis, Gang& gang,
          Ordnerhalt& ordner)
{
    const int fd = geheZuOrdner(basis, pfad, gang);
    if (fd < 0)
        return errno;
    ordner = std::make_shared<const GehaltenerOrdner>(fd, ueberVerweis ? echterPfad(fd, ordnerPfad) : ordnerPfad);
    return fileStepFaultErrno(FileStep::HoldFolder, ordner->pfad());
}

} // namespace

GehaltenerOrdner::~GehaltenerOrdner() { ::close(fd_); }

QByteArray GehaltenerOrdner::zugang(const QByteArray& name) const { return procPfad(fd_) + '/' + name; }

QString GehaltenerOrdner::datei(const QByteArray& name) const
{
    return (pfad_.endsWith(QLatin1Char('/')) ? pfad_ : pfad_ + QLatin1Char('/')) + QFile::decodeName(name);
}

int halteOrdner(const QString& pfad, Ordnerhalt& ordner, bool* fremd)
{
    Gang gang;
    const int e =
        halte(AT_FDCWD, QFile::encodeName(pfad), QDir::cleanPath(QFileInfo(pfad).absoluteFilePath()), false, gang, ordner);
    if (fremd)
        *fremd = gang.fremd;
    return e;
}

int halteOrdner(const Ordnerhalt& basis, const QByteArray& relativ, const QString& pfad, Ordnerhalt& ordner, bool* fremd)
{
    Gang gang;
    const int e = basis ? halte(basis->fd(), relativ, pfad, false, gang, ordner) : EBADF;
    if (fremd)
        *fremd = gang.fremd;
    return e;
}

QString fremderVerweisGrund()
{
    return QStringLiteral("Der Verweis liegt in einem gemeinsamen Ordner und gehört einem anderen Benutzer");
}

QString schreibzielGrund(int e, const Schreibziel& ziel)
{
    if (e == ENOENT && ziel.ohneZiel)
        return QStringLiteral("ihr Verweis führt zu keiner Datei");
    if (e == ELOOP)
        return QStringLiteral("ihre Verweise führen im Kreis");
    if (e == EISDIR)
        return ordnerStattDateiGrund();
    return ziel.fremderVerweis ? fremderVerweisGrund() : systemFehlerText(e);
}

QString ordnerStattDateiGrund() { return QStringLiteral("An ihrer Stelle steht ein Ordner"); }
QString keineDateiGrund() { return QStringLiteral("An ihrer Stelle steht keine gewöhnliche Datei"); }
QString weitereNamenGrund()
{
    return QStringLiteral("Die Datei liegt in einem gemeinsamen Ordner und hat weitere Namen (harte Verweise)");
}

QString leererPfadGrund() { return QStringLiteral("Der Pfad der Datei ist leer"); }

namespace {

// The last name of a path in its held folder, its links followed as the system follows them
// (see findeSchreibziel); gang goes on counting from the walk to that folder.
int folgeBisZurDatei(const Ordnerhalt& start, const QByteArray& startName, const QString& pfad, Gang& gang,
                     Schreibziel& ziel)
{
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
    for (;;) {
        const QByteArray eintrag = name.isEmpty() ? QByteArrayLiteral(".") : name;
        const Wegstelle stelle(::openat(ordner->fd(), eintrag.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (stelle.fd() < 0 || ::fstat(stelle.fd(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            ziel.ohneZiel = ziel.verweis;
            return gefunden(ziel.verweis ? ENOENT : 0);
        }
        if (!S_ISLNK(st.st_mode))
            return gefunden(S_ISDIR(st.st_mode) ? EISDIR : 0);
        int e = darfFolgen(st, ordner->fd(), gang);
        QByteArray text;
        if (e == 0)
            e = liesVerweis(stelle.fd(), text);
        // A relative target is walked from the link's real folder, held: as the system reads it.
        Ordnerhalt weiter;
        if (e == 0) {
            const QByteArray teil = ordnerTeil(text);
            e = halte(text.startsWith('/') ? AT_FDCWD : ordner->fd(), teil, QFile::decodeName(teil), true, gang, weiter);
            ziel.ohneZiel = e == ENOENT;
        }
        ziel.fremderVerweis = gang.fremd;
        if (e != 0)
            return e;
        ordner = std::move(weiter);
        name = namensTeil(text);
        ziel.verweis = true;
    }
}

} // namespace

int findeSchreibziel(const QString& pfad, Schreibziel& ziel)
{
    ziel = Schreibziel{};
    const QByteArray p = QFile::encodeName(pfad);
    Gang gang;
    Ordnerhalt ordner;
    if (const int e = halte(AT_FDCWD, ordnerTeil(p), QDir::cleanPath(QFileInfo(pfad).absolutePath()), false, gang, ordner)) {
        ziel.fremderVerweis = gang.fremd;
        return e;
    }
    return folgeBisZurDatei(ordner, namensTeil(p), pfad, gang, ziel);
}

int findeSchreibziel(const Ordnerhalt& start, const QByteArray& startName, const QString& pfad, Schreibziel& ziel)
{
    ziel = Schreibziel{};
    Gang gang;
    return folgeBisZurDatei(start, startName, pfad, gang, ziel);
}

int halteOrtVon(const QString& pfad, Ordnerhalt& ordner, QByteArray& name, bool* fremd)
{
    QByteArray p = QFile::encodeName(pfad);
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    name = namensTeil(p);
    if (name.isEmpty() || name == "." || name == "..")
        return EINVAL;
    Gang gang;
    const int e = halte(AT_FDCWD, ordnerTeil(p), QDir::cleanPath(QFileInfo(QFile::decodeName(p)).absolutePath()), false,
                        gang, ordner);
    if (fremd)
        *fremd = gang.fremd;
    return e;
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

// Some file systems cannot sync a folder (and keep its entries their own way).
int syncFd(int fd)
{
    return ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP ? errno : 0;
}

} // namespace

int meldeOrdnerSync(const QString& ordner, int e)
{
    if (e != 0)
        if (const auto& meldung = ordnerSyncMeldung())
            meldung(ordner, systemFehlerText(e));
    return e;
}

int syncOrdnerFd(const GehaltenerOrdner& ordner)
{
    int e = syncFd(ordner.fd());
    // Held only (the user may not read the folder): synced where it can be opened to read.
    if (e == EBADF) {
        const int fd = ::openat(ordner.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        e = fd < 0 ? errno : syncFd(fd);
        if (fd >= 0)
            ::close(fd);
    }
    return e;
}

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
    return meldeOrdnerSync(ordner, e);
}

int syncOrdner(const GehaltenerOrdner& ordner)
{
    int e = fileStepFaultErrno(FileStep::SyncFolder, ordner.pfad());
    if (e == 0)
        e = syncOrdnerFd(ordner);
    return meldeOrdnerSync(ordner.pfad(), e);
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
    eigenerGrund_.clear();
    if (!vorgefunden_ && pfad_.isEmpty()) {
        eigenerGrund_ = leererPfadGrund();
        return ENOENT;
    }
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
    // is written. The file replaced is judged from one held entry: its status here and its list
    // (uebertrageRechte) both through one descriptor of it, opened as it stands (O_PATH|O_NOFOLLOW:
    // no right needed, nothing followed, no pipe or device opened), so nothing another user puts
    // at the name meanwhile lends the new file its rights.
    const Wegstelle eintrag(::openat(ordner_->fd(), name_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat alt {};
    bool ersetzt = eintrag.fd() >= 0 && ::fstat(eintrag.fd(), &alt) == 0;
    if (!ersetzt && errno != ENOENT)
        return errno;
    if (ersetzt && S_ISDIR(alt.st_mode))
        return EISDIR;
    // The walk followed every link to the file, or found none: a link here was put at the name
    // since. It is not the file replaced (what it leads to is not looked at, nor touched): the new
    // file takes its place as a new file of the user's.
    if (ersetzt && S_ISLNK(alt.st_mode))
        ersetzt = false;
    if (ersetzt && istSchreibgeschuetzt(QFile::decodeName(procPfad(eintrag.fd())))) {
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
    else if (ersetzt && (e = fileStepFaultErrno(FileStep::ReadRights, pfad_)) == 0)
        e = uebertrageRechte(fd_, ordner_->fd(), eintrag.fd(), ziel_, alt, verloren_, zugriffsGrund_);
    if (e != 0) {
        // A save refused for the rights says why in zugriffsGrund_.
        eigenerGrund_ = std::exchange(zugriffsGrund_, QString());
        verloren_.clear();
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
    if (!eigenerGrund_.isEmpty())
        return eigenerGrund_;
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
