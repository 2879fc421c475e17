#include "Neuanlage.h"
#include "DataPath.h"
#include "Ordnerliste.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool neuScheitert(QString* fehler, const QString& grund)
{
    if (fehler)
        *fehler = grund;
    return false;
}

// The path without a trailing "/" (the root stays "/"), with "/" for "\".
QString neuSchluessel(const QString& pfad)
{
    QString p = toSlashes(pfad);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

// The files held open for their sync at most; then they are synced together at once.
constexpr std::size_t kNeuOffen = 128;
// The syncs issued at once at most: each waits on a thread of its own for the disk, which commits
// those that wait together (on ext4 one journal commit for all of them).
constexpr std::size_t kNeuSyncFaeden = 32;

// Where the last "/" of a key parts folder and name; -1 for a key without one.
qsizetype neuTrenner(const QString& schluessel) { return schluessel.lastIndexOf(QLatin1Char('/')); }

QString neuOrdnerVon(const QString& schluessel)
{
    const qsizetype i = neuTrenner(schluessel);
    return i < 0 ? QStringLiteral(".") : i == 0 ? QStringLiteral("/") : schluessel.left(i);
}

QString neuNameVon(const QString& schluessel) { return schluessel.mid(neuTrenner(schluessel) + 1); }

// Whether an errno of making a file without a name or of a rename that replaces nothing says
// that the file system has no such thing (the Linux NFS client answers EOPNOTSUPP and EINVAL, some
// FUSE file systems EINVAL or ENOSYS): the file then takes the other road. Any other errno is a
// failure of the file.
bool neuFehltHier(int e) { return e == EOPNOTSUPP || e == ENOTSUP || e == ENOSYS || e == EINVAL; }

// The file made without a name in the folder: its descriptor; -1 with e at 0 where the file
// system makes no such file (fehlt: known before, or learned now), -1 with the errno in e where
// it failed.
int neuOhneNamen(int ordner, const QString& pfad, bool& fehlt, int& e)
{
    e = 0;
#ifdef O_TMPFILE
    if (fehlt || !ohneNamenMoeglich())
        return -1;
    e = fileStepFaultErrno(FileStep::CreateUnnamed, pfad);
    if (e == 0) {
        const int fd = ::openat(ordner, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        e = errno;
    }
    // EISDIR: a kernel that knows no such files takes the folder for the file.
    if (neuFehltHier(e) || e == EISDIR) {
        fehlt = true;
        e = 0;
    }
#else
    (void)ordner;
    (void)pfad;
    (void)fehlt;
#endif
    return -1;
}

// Whether the file at fd stands at name in the folder: a link whose answer was lost on the way
// (a network share asked again answers EEXIST) has made it all the same.
bool neuSteht(int fd, int ordner, const QByteArray& name)
{
    struct stat datei {}, dort {};
    return ::fstat(fd, &datei) == 0 && ::fstatat(ordner, name.constData(), &dort, AT_SYMLINK_NOFOLLOW) == 0 &&
           datei.st_dev == dort.st_dev && datei.st_ino == dort.st_ino;
}

// The whole file under its temporary name rest gets its name, never over anything there: renamed
// where the file system has a rename that replaces nothing, else given the name as a second one
// (a link never replaces) and its temporary name removed after; fehlt: that rename is missing
// here (known before, or learned now). 0, or the errno (EEXIST where something stands at the
// name). *umbenannt: rest is gone.
int neuBenenne(int ordner, int fd, const QByteArray& rest, const QByteArray& name, const QString& pfad, bool& fehlt,
               bool& umbenannt)
{
    umbenannt = false;
    if (!fehlt) {
        int e = fileStepFaultErrno(FileStep::RenameExclusive, pfad);
        if (e == 0) {
            if (::renameat2(ordner, rest.constData(), ordner, name.constData(), RENAME_NOREPLACE) == 0) {
                umbenannt = true;
                return 0;
            }
            e = errno;
        }
        if (!neuFehltHier(e))
            return e;
        fehlt = true;
    }
    if (::linkat(ordner, rest.constData(), ordner, name.constData(), 0) == 0)
        return 0;
    const int e = errno;
    return neuSteht(fd, ordner, name) ? 0 : e;
}

// The bytes in a new file of the folder, linked in under name once whole: its descriptor in fd
// (open, its sync still to come) and 0, or the errno (EEXIST where something stands at the name by
// then). Made without a name where the file system has such files, else under a temporary name of
// its own, which a killed run leaves behind with the program's mark (the start-up removes it).
// ohneNamenFehlt, exklusivFehlt: what the file system is known to lack, and learns here.
int neuLegeAn(int ordner, const QByteArray& name, const QByteArray& bytes, const QString& pfad, bool& ohneNamenFehlt,
              bool& exklusivFehlt, int& fdAus)
{
    fdAus = -1;
    int e = 0;
    int fd = neuOhneNamen(ordner, pfad, ohneNamenFehlt, e);
    if (e != 0)
        return e;
    QByteArray rest;
    for (int versuch = 0; fd < 0 && versuch < 16; ++versuch) {
        rest = QFile::encodeName(schreibRestName(QFile::decodeName(name)));
        fd = ::openat(ordner, rest.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    // Sixteen names taken in a row: something else is wrong (never "something at the name").
    if (fd < 0)
        return EAGAIN;
    e = writeAllChecked(fd, bytes, pfad);
    // Its writeback starts now, while the next files are made: the sync at the end finds little
    // left to do. Only a hint: what it cannot do, the sync does.
    if (e == 0 && !bytes.isEmpty())
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // The step at which a killed start stops: before it, nothing stands at the name.
    if (e == 0)
        e = fileStepFaultErrno(FileStep::Rename, pfad);
    bool umbenannt = false;
    if (e == 0) {
        if (rest.isEmpty()) {
            const QByteArray quelle = procPfad(fd);
            if (::linkat(AT_FDCWD, quelle.constData(), ordner, name.constData(), AT_SYMLINK_FOLLOW) != 0)
                e = errno;
        } else {
            e = neuBenenne(ordner, fd, rest, name, pfad, exklusivFehlt, umbenannt);
        }
    }
    // The temporary name goes; after a link the file stays under its name (a run killed in
    // between leaves the temporary one too, with the mark).
    if (!rest.isEmpty() && !umbenannt && (e != 0 || fileStepFaultErrno(FileStep::Remove, pfad) == 0))
        ::unlinkat(ordner, rest.constData(), 0);
    if (e != 0) {
        ::close(fd);
        return e;
    }
    fdAus = fd;
    return 0;
}

// One sync of a batch: a file (fd) or a held folder, and its answer (the seam's, where it refused).
struct NeuSync {
    int fd = -1;
    const GehaltenerOrdner* ordner = nullptr;
    int e = 0;
};

// The syncs of the batch the seam let through, issued at once: on up to kNeuSyncFaeden threads
// (this one among them), each taking the next sync until none is left. Touches nothing but the
// descriptors and the answers.
void neuSynchronisiereZusammen(std::vector<NeuSync>& syncs)
{
    std::vector<NeuSync*> offen;
    for (NeuSync& s : syncs)
        if (s.e == 0)
            offen.push_back(&s);
    std::atomic<std::size_t> naechster{0};
    const auto arbeite = [&offen, &naechster] {
        for (std::size_t i; (i = naechster.fetch_add(1)) < offen.size();)
            offen[i]->e = offen[i]->ordner ? syncOrdnerFd(*offen[i]->ordner) : syncDateiFd(offen[i]->fd);
    };
    std::vector<std::thread> faeden;
    const std::size_t helfer = std::min(offen.size(), kNeuSyncFaeden) - std::min<std::size_t>(offen.size(), 1);
    for (std::size_t i = 0; i < helfer; ++i) {
        // A thread the system will not give: the others, this one at least, do its share.
        try {
            faeden.emplace_back(arbeite);
        } catch (const std::system_error&) {
            break;
        }
    }
    arbeite();
    for (std::thread& t : faeden)
        t.join();
}

} // namespace

void NeueDateien::liste(Ordner& o)
{
    if (o.gelistet)
        return;
    o.gelistet = true;
    // A folder that may not be read lists nothing: its names are met as the system refuses to make
    // them.
    std::vector<QByteArray> namen;
    namenImOrdner(o.halt->fd(), namen);
    for (const QByteArray& roh : namen) {
        const QString name = QFile::decodeName(roh);
        o.namen.insert(name.toCaseFolded(), name);
    }
}

NeueDateien::Ordner* NeueDateien::halte(const QString& pfad, QString* fehler)
{
    const QString schluessel = neuSchluessel(pfad);
    if (const auto it = ordner_.find(schluessel); it != ordner_.end())
        return &it->second;
    Ordner o;
    o.pfad = schluessel;
    bool fremd = false;
    int e = halteOrdner(resolvePath(schluessel), o.halt, &fremd);
    if (e == ENOENT && !fremd && neuTrenner(schluessel) >= 0 && schluessel != u"/") {
        // Missing: made in its held parent, under the spelling an entry there has in another case.
        Ordner* oben = halte(neuOrdnerVon(schluessel), fehler);
        if (!oben)
            return nullptr;
        liste(*oben);
        const QString gesucht = neuNameVon(schluessel);
        const QString name = oben->namen.value(gesucht.toCaseFolded(), gesucht);
        const QByteArray roh = QFile::encodeName(name);
        bool gemacht = false;
        if (!oben->namen.contains(gesucht.toCaseFolded())) {
            if ((e = fileStepFaultErrno(FileStep::Create, schluessel)) != 0) {
                neuScheitert(fehler, systemFehlerText(e));
                return nullptr;
            }
            gemacht = ::mkdirat(oben->halt->fd(), roh.constData(), 0777) == 0;
            if (!gemacht && errno != EEXIST) {
                neuScheitert(fehler, systemFehlerText(errno));
                return nullptr;
            }
            oben->namen.insert(name.toCaseFolded(), name);
            if (gemacht)
                oben->zuSyncen = true;
        }
        fremd = false;
        e = halteOrdner(oben->halt, roh, schluessel, o.halt, &fremd);
        // A folder made here just now is empty: nothing to list. And it is on its parent's file
        // system.
        o.gelistet = gemacht;
        if (gemacht)
            o.fehlt = oben->fehlt;
    }
    if (e != 0) {
        neuScheitert(fehler, fremd ? fremderVerweisGrund() : systemFehlerText(e));
        return nullptr;
    }
    if (!o.fehlt)
        o.fehlt = fehltAuf(o.halt);
    return &ordner_.emplace(schluessel, std::move(o)).first->second;
}

std::shared_ptr<NeueDateien::Fehlt> NeueDateien::fehltAuf(const Ordnerhalt& halt)
{
    struct stat st {};
    if (::fstat(halt->fd(), &st) != 0)
        return std::make_shared<Fehlt>();
    std::shared_ptr<Fehlt>& fehlt = geraete_[st.st_dev];
    if (!fehlt)
        fehlt = std::make_shared<Fehlt>();
    return fehlt;
}

bool NeueDateien::legeOrdnerAn(const QString& pfad, QString* fehler) { return halte(pfad, fehler) != nullptr; }

bool NeueDateien::legeDateiAn(const QString& pfad, const QByteArray& bytes, bool* belegt, QString* fehler)
{
    if (belegt)
        *belegt = false;
    const QString schluessel = neuSchluessel(pfad);
    Ordner* o = halte(neuOrdnerVon(schluessel), fehler);
    if (!o)
        return false;
    liste(*o);
    const QString gesucht = neuNameVon(schluessel);
    const QString vorhanden = o->namen.value(gesucht.toCaseFolded());
    const QByteArray name = QFile::encodeName(vorhanden.isEmpty() ? gesucht : vorhanden);
    int e = 0;
    if (vorhanden.isEmpty()) {
        e = fileStepFaultErrno(FileStep::Create, schluessel);
        int fd = -1;
        if (e == 0)
            e = neuLegeAn(o->halt->fd(), name, bytes, schluessel, o->fehlt->ohneNamen, o->fehlt->exklusiv, fd);
        if (e == 0) {
            o->namen.insert(gesucht.toCaseFolded(), gesucht);
            o->zuSyncen = true;
            offen_.push_back({fd, schluessel});
            // Not more files held open than a process may have: those held are synced now,
            // together, their writeback long under way.
            if (offen_.size() >= kNeuOffen)
                synchronisiere(false);
            return true;
        }
        if (e != EEXIST)
            return neuScheitert(fehler, systemFehlerText(e));
    }
    // Something stands there: kept, unless it is a link that leads to no file (anything made
    // through it would land where the link says).
    struct stat st {};
    if (::fstatat(o->halt->fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
        && ::fstatat(o->halt->fd(), name.constData(), &st, 0) != 0)
        return neuScheitert(fehler, QStringLiteral("An ihrer Stelle steht ein Verweis, der zu keiner Datei führt"));
    if (belegt)
        *belegt = true;
    return true;
}

NeueDateien::~NeueDateien()
{
    // Not finished (abschliessen not reached): the files stand, unsynced.
    for (const Offen& datei : offen_)
        ::close(datei.fd);
}

void NeueDateien::synchronisiere(bool ordnerAuch)
{
    // The seam is asked here, one sync after another as ever, and the syncs it lets through go
    // to the disk together.
    std::vector<NeuSync> syncs;
    std::vector<const Ordner*> ordner;
    for (const Offen& datei : offen_)
        syncs.push_back({datei.fd, nullptr, fileStepFaultErrno(FileStep::Sync, datei.pfad)});
    if (ordnerAuch) {
        for (auto& eintrag : ordner_) {
            Ordner& o = eintrag.second;
            if (!std::exchange(o.zuSyncen, false))
                continue;
            syncs.push_back({-1, o.halt.get(), fileStepFaultErrno(FileStep::SyncFolder, o.pfad)});
            ordner.push_back(&o);
        }
    }
    const auto alle = [&syncs] { neuSynchronisiereZusammen(syncs); };
    if (warten_)
        warten_(alle);
    else
        alle();
    for (std::size_t i = 0; i < offen_.size(); ++i) {
        int e = syncs[i].e;
        // A network share may tell a write that failed only here.
        if (::close(offen_[i].fd) != 0 && e == 0 && errno != EINTR)
            e = errno;
        if (e != 0)
            fehler_.push_back({offen_[i].pfad, systemFehlerText(e), false});
    }
    for (std::size_t i = 0; i < ordner.size(); ++i)
        if (const int e = meldeOrdnerSync(ordner[i]->pfad, syncs[offen_.size() + i].e))
            fehler_.push_back({ordner[i]->pfad, systemFehlerText(e), true});
    offen_.clear();
}

std::vector<Syncfehler> NeueDateien::abschliessen()
{
    synchronisiere(true);
    return std::exchange(fehler_, {});
}

} // namespace platform
