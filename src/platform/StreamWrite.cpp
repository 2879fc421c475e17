#include "StreamWrite.h"
#include "Systemfehler.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <acl/libacl.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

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

std::function<void(const QString&, const QStringList&, const QString&)>& zugriffsMeldung()
{
    static std::function<void(const QString&, const QStringList&, const QString&)> meldung;
    return meldung;
}

std::function<int(const QString&)>& zugriffslistenFehler()
{
    static std::function<int(const QString&)> fehler;
    return fehler;
}

// The links the system follows in one path before it gives up (ELOOP).
constexpr int kVerweisTiefe = 40;

// The path of a folder as the system finds it (its links resolved); empty when it is not there.
QByteArray echterPfad(const QByteArray& pfad)
{
    std::unique_ptr<char, decltype(&std::free)> echt(::realpath(pfad.constData(), nullptr), &std::free);
    return echt ? QByteArray(echt.get()) : QByteArray();
}

// The folder part of a path ("." for a plain name) and its last part.
QByteArray ordnerTeil(const QByteArray& pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    return schnitt < 0 ? QByteArrayLiteral(".") : schnitt == 0 ? QByteArrayLiteral("/") : pfad.left(schnitt);
}
QByteArray namensTeil(const QByteArray& pfad) { return pfad.mid(pfad.lastIndexOf('/') + 1); }

// The end of a chain of links spelled from its real folder, so that two spellings of one file
// compare equal; as it stands where that folder is not there.
QByteArray kanonisch(const QByteArray& pfad)
{
    const QByteArray name = namensTeil(pfad);
    if (name.isEmpty() || name == "." || name == "..") {
        const QByteArray echt = echterPfad(pfad);
        return echt.isEmpty() ? pfad : echt;
    }
    const QByteArray ordner = echterPfad(ordnerTeil(pfad));
    if (ordner.isEmpty())
        return pfad;
    return (ordner.endsWith('/') ? ordner : ordner + '/') + name;
}

// ---- Access lists: who may open the file that a save replaces ----

// An access list, freed when it goes.
struct ListeFrei {
    void operator()(void* liste) const { ::acl_free(liste); }
};
using Liste = std::unique_ptr<std::remove_pointer_t<acl_t>, ListeFrei>;

int rechteVon(acl_entry_t zeile)
{
    acl_permset_t r = nullptr;
    if (!zeile || ::acl_get_permset(zeile, &r) != 0)
        return 0;
    return (::acl_get_perm(r, ACL_READ) == 1 ? 4 : 0) | (::acl_get_perm(r, ACL_WRITE) == 1 ? 2 : 0) |
           (::acl_get_perm(r, ACL_EXECUTE) == 1 ? 1 : 0);
}

void setzeRechte(acl_entry_t zeile, int rechte)
{
    acl_permset_t r = nullptr;
    if (!zeile || ::acl_get_permset(zeile, &r) != 0)
        return;
    ::acl_clear_perms(r);
    if (rechte & 4)
        ::acl_add_perm(r, ACL_READ);
    if (rechte & 2)
        ::acl_add_perm(r, ACL_WRITE);
    if (rechte & 1)
        ::acl_add_perm(r, ACL_EXECUTE);
    ::acl_set_permset(zeile, r);
}

struct Zeile {
    acl_tag_t art = ACL_UNDEFINED_TAG;
    id_t id = static_cast<id_t>(-1);   // named user or group entries only
    acl_entry_t eintrag = nullptr;
};

std::vector<Zeile> zeilenVon(acl_t liste)
{
    std::vector<Zeile> zeilen;
    acl_entry_t e = nullptr;
    for (int w = ::acl_get_entry(liste, ACL_FIRST_ENTRY, &e); w == 1; w = ::acl_get_entry(liste, ACL_NEXT_ENTRY, &e)) {
        Zeile z;
        z.eintrag = e;
        if (::acl_get_tag_type(e, &z.art) != 0)
            continue;
        if (z.art == ACL_USER || z.art == ACL_GROUP) {
            void* q = ::acl_get_qualifier(e);
            if (!q)
                continue;
            z.id = *static_cast<id_t*>(q);
            ::acl_free(q);
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

acl_entry_t zeileVon(acl_t liste, acl_tag_t art, id_t id = static_cast<id_t>(-1))
{
    for (const Zeile& z : zeilenVon(liste))
        if (z.art == art && (art != ACL_USER && art != ACL_GROUP ? true : z.id == id))
            return z.eintrag;
    return nullptr;
}

// The named entry of a user or group gets these rights too; made where it is missing.
void gibRechte(acl_t& liste, acl_tag_t art, id_t id, int rechte)
{
    if (acl_entry_t da = zeileVon(liste, art, id)) {
        setzeRechte(da, rechteVon(da) | rechte);
        return;
    }
    if (rechte == 0)
        return;
    acl_entry_t neu = nullptr;
    if (::acl_create_entry(&liste, &neu) != 0 || ::acl_set_tag_type(neu, art) != 0 || ::acl_set_qualifier(neu, &id) != 0)
        return;
    setzeRechte(neu, rechte);
}

// The new file has another owner or group than the file it replaces (the user may not set them):
// the old owner and group keep their rights through named entries, and the group the new file
// has instead keeps what it had by name, nothing more. Every entry of the group class is cut to
// what the old mask let through, and the new mask lets through what they then hold: each keeps
// exactly the rights it had in effect, no more.
void aufNamenUebertragen(acl_t& liste, const struct stat& alt, const struct stat& neu)
{
    const int maske = zeileVon(liste, ACL_MASK) ? rechteVon(zeileVon(liste, ACL_MASK)) : 7;
    for (const Zeile& z : zeilenVon(liste))
        if (z.art == ACL_USER || z.art == ACL_GROUP || z.art == ACL_GROUP_OBJ)
            setzeRechte(z.eintrag, rechteVon(z.eintrag) & maske);
    const int besitzer = rechteVon(zeileVon(liste, ACL_USER_OBJ));
    const int gruppe = rechteVon(zeileVon(liste, ACL_GROUP_OBJ));
    if (neu.st_uid != alt.st_uid)
        gibRechte(liste, ACL_USER, alt.st_uid, besitzer);
    if (neu.st_gid != alt.st_gid) {
        gibRechte(liste, ACL_GROUP, alt.st_gid, gruppe);
        const acl_entry_t benannt = zeileVon(liste, ACL_GROUP, neu.st_gid);
        setzeRechte(zeileVon(liste, ACL_GROUP_OBJ), benannt ? rechteVon(benannt) : 0);
    }
    ::acl_calc_mask(&liste);
}

// "Benutzer <name>" or "Gruppe <name>"; the number where the system knows no name.
QString nameVon(bool gruppe, id_t id)
{
    const long groesse = ::sysconf(gruppe ? _SC_GETGR_R_SIZE_MAX : _SC_GETPW_R_SIZE_MAX);
    std::vector<char> puffer(groesse > 0 ? static_cast<size_t>(groesse) : 16384);
    const char* name = nullptr;
    struct passwd pw {};
    struct group gr {};
    if (gruppe) {
        struct group* gefunden = nullptr;
        if (::getgrgid_r(id, &gr, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden)
            name = gr.gr_name;
    } else {
        struct passwd* gefunden = nullptr;
        if (::getpwuid_r(id, &pw, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden)
            name = pw.pw_name;
    }
    return (gruppe ? QStringLiteral("Gruppe ") : QStringLiteral("Benutzer ")) +
           (name ? QString::fromLocal8Bit(name) : QString::number(id));
}

// The new file (fd) takes the rights of the file it replaces (ziel, with its status alt): owner
// and group where the user may set them, else named entries for them, and the access list. 0,
// or the errno that stops the save. Where the new file can hold no list, it takes the nearest
// permission bits, and who loses access is named in verloren (the reason in grund): the save
// goes through, and is told.
int uebertrageRechte(int fd, const QString& ziel, const struct stat& alt, QStringList& verloren, QString& grund)
{
    struct stat neu {};
    if (::fstat(fd, &neu) != 0)
        return errno;
    // The owner only root may give away; the group (on a shared data folder it says who else
    // may write) the owner may set to one of the user's groups.
    if (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) {
        if (neu.st_uid == alt.st_uid || ::fchown(fd, alt.st_uid, alt.st_gid) != 0)
            if (neu.st_gid != alt.st_gid)
                (void)::fchown(fd, static_cast<uid_t>(-1), alt.st_gid);
        if (::fstat(fd, &neu) != 0)
            return errno;
    }
    // Where the file system keeps no list, libacl gives the list of the permission bits.
    Liste liste(::acl_get_file(QFile::encodeName(ziel).constData(), ACL_TYPE_ACCESS));
    if (!liste)
        liste.reset(::acl_from_mode(alt.st_mode));
    if (!liste)
        return errno ? errno : ENOMEM;
    if (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) {
        acl_t l = liste.release();
        aufNamenUebertragen(l, alt, neu);
        liste.reset(l);
    }
    mode_t modus = 0;
    if (::acl_equiv_mode(liste.get(), &modus) == 0)
        return ::fchmod(fd, modus & 0777) == 0 ? 0 : errno;
    int e = 0;
    if (const auto& fehler = zugriffslistenFehler())
        e = fehler(ziel);
    if (e == 0 && ::acl_set_fd(fd, liste.get()) == 0)
        return 0;
    if (e == 0)
        e = errno;
    // No list: the owner's, the owning group's (as far as the mask let them) and the others'
    // rights as permission bits; every named entry that held more than those gives loses them.
    const int maske = zeileVon(liste.get(), ACL_MASK) ? rechteVon(zeileVon(liste.get(), ACL_MASK)) : 7;
    const int besitzer = rechteVon(zeileVon(liste.get(), ACL_USER_OBJ));
    const int gruppe = rechteVon(zeileVon(liste.get(), ACL_GROUP_OBJ)) & maske;
    const int andere = rechteVon(zeileVon(liste.get(), ACL_OTHER));
    if (::fchmod(fd, static_cast<mode_t>(besitzer << 6 | gruppe << 3 | andere)) != 0)
        return errno;
    for (const Zeile& z : zeilenVon(liste.get())) {
        const int hatte = rechteVon(z.eintrag) & maske;
        if (z.art == ACL_USER && (hatte & ~(z.id == neu.st_uid ? besitzer : andere)) != 0)
            verloren << nameVon(false, z.id);
        else if (z.art == ACL_GROUP && (hatte & ~(z.id == neu.st_gid ? gruppe : andere)) != 0)
            verloren << nameVon(true, z.id);
    }
    grund = e == EOPNOTSUPP ? QStringLiteral("das Dateisystem kennt keine Zugriffslisten")
                                            : systemFehlerText(e);
    return 0;
}

} // namespace

QString dateiHinterVerweisen(const QString& path)
{
    QByteArray pfad = QFile::encodeName(path);
    std::vector<char> puffer(PATH_MAX + 1);
    for (int tiefe = 0; tiefe <= kVerweisTiefe; ++tiefe) {
        const ssize_t n = ::readlink(pfad.constData(), puffer.data(), puffer.size());
        if (n < 0 || static_cast<size_t>(n) >= puffer.size())
            return tiefe == 0 ? path : QFile::decodeName(kanonisch(pfad));
        QByteArray ziel(puffer.data(), n);
        if (!ziel.startsWith('/')) {
            // From the link's real folder, as the system reads it; ".." is left to the system too.
            const QByteArray ordner = echterPfad(ordnerTeil(pfad));
            ziel = (ordner.isEmpty() ? ordnerTeil(pfad) : ordner) + '/' + ziel;
        }
        pfad = ziel;
    }
    return path;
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

void setZugriffslistenFehler(std::function<int(const QString& datei)> fehler)
{
    zugriffslistenFehler() = std::move(fehler);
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
    verweisOhneZiel_ = false;
    verloren_.clear();
    zugriffsGrund_.clear();
    // A link stays a link: the file it leads to is replaced, and only a file that is there.
    ziel_ = dateiHinterVerweisen(pfad_);
    if (QFileInfo(pfad_).isSymLink()) {
        if (ziel_ == pfad_)
            return ELOOP;
        if (!QFileInfo::exists(ziel_)) {
            verweisOhneZiel_ = true;
            return ENOENT;
        }
    }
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
        if (const int e = uebertrageRechte(fd_, ziel_, alt, verloren_, zugriffsGrund_)) {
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

int StreamWrite::commit()
{
    const int e = benenneUm(ziel_, pfad_);
    if (e == 0)
        meldeZugriffsverlust(ziel_, verloren_, zugriffsGrund_);
    return e;
}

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
