// The first run's unpacking of the shipped data archives into an empty working folder, against
// the floor of unpacking the same archives by hand in the same run: each entry read with
// libarchive and written into a new file with one write, each folder made with one mkdir, and one
// sync of the file system at the end (what any unpacking that keeps its files after a power cut
// must do at least). Wall clock, since the sync waits for the disk; each pass starts on a clean
// disk. "Faktor" is held to 1.3; "Syncs" counts the syncs of our run (each file it makes and
// each folder it writes to, once) and "Ordner" the data folders it makes. Best in a
// Release build without sanitizers. BM_ErsterLaufGegenFrueher runs beside ours the unpacking as it
// was before it made its files through the platform (Qt's mkpath and QFile for every file, each
// marker an atomic save with its syncs), the road the aim "no slower than 1.3 times" is set
// against; that is a comparison, not a floor ("Frueher_ms", "Faktor_gegen_frueher"). The same
// comparison where every sync of the process waits 10 ms first (...LangsamerSync: the syncs of a
// network share, a USB stick or a busy rotating disk; the bench's own fsync, fdatasync and syncfs
// sleep before they call the system's) and in a folder on a FUSE file system (...Fuse: bindfs,
// skipped where it cannot mount). scripts/erststart-messen.sh measures the whole program so.
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j4 --target bench_app && build-bench/bench/app/bench_app
#include "Vergleich.h"
#include "app/Erstlauf.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include <QDateTime>
#include <QFileInfo>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <archive.h>
#include <archive_entry.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// How long each sync of the process waits before it calls the system's (0: not at all).
std::atomic<int> syncVerzugMs{0};

template <typename Aufruf>
Aufruf systemAufruf(const char* name)
{
    return reinterpret_cast<Aufruf>(::dlsym(RTLD_NEXT, name));
}

void syncVerzug()
{
    if (const int ms = syncVerzugMs.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto echt = systemAufruf<int (*)(int)>("fsync");
    syncVerzug();
    return echt(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto echt = systemAufruf<int (*)(int)>("fdatasync");
    syncVerzug();
    return echt(fd);
}

extern "C" int syncfs(int fd)
{
    static const auto echt = systemAufruf<int (*)(int)>("syncfs");
    syncVerzug();
    return echt(fd);
}

namespace {

const QString& datenOrdner()
{
    static const QString o = QStringLiteral(TEGRION_DATEN_ORDNER);
    return o;
}

// Every entry of the shipped archive name, read with libarchive: eintrag(path, folder, bytes)
// (the bytes of a file whole; a folder has none). The reading is the same for both other passes.
template <typename Eintrag>
void jederEintrag(const QString& name, Eintrag&& eintrag)
{
    archive* a = archive_read_new();
    archive_read_support_format_tar(a);
    archive_read_support_format_gnutar(a);
    const QByteArray tar = QFile::encodeName(datenOrdner() + QLatin1Char('/') + name + QStringLiteral(".tar"));
    if (archive_read_open_filename(a, tar.constData(), 64 * 1024) == ARCHIVE_OK) {
        archive_entry* e = nullptr;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
            const QByteArray pfad(archive_entry_pathname(e));
            if (archive_entry_filetype(e) == AE_IFDIR) {
                eintrag(pfad, true, QByteArray());
                continue;
            }
            QByteArray inhalt(static_cast<qsizetype>(archive_entry_size(e)), '\0');
            if (archive_read_data(a, inhalt.data(), static_cast<size_t>(inhalt.size())) == inhalt.size())
                eintrag(pfad, false, inhalt);
        }
    }
    archive_read_free(a);
}

// The floor: every archive unpacked by hand below ziel, then one sync of its file system.
void packeRohAus(const QString& ziel)
{
    for (const QString& name : app::datenArchive()) {
        jederEintrag(name, [&](const QByteArray& relativ, bool ordner, const QByteArray& inhalt) {
            const QByteArray pfad = QFile::encodeName(ziel) + '/' + relativ;
            if (ordner) {
                ::mkdir(pfad.constData(), 0777);
                return;
            }
            const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                if (::write(fd, inhalt.constData(), static_cast<size_t>(inhalt.size())) != inhalt.size())
                    benchmark::DoNotOptimize(fd);
                ::close(fd);
            }
        });
    }
    const int fd = ::open(QFile::encodeName(ziel).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

// The unpacking as it was: every folder of a file made with mkpath, a file that is there kept,
// each file written through QFile without a sync, then each archive's marker saved atomically.
void packeAusWieFrueher(const QString& ziel)
{
    int i = 0;
    for (const QString& name : app::datenArchive()) {
        ++i;
        jederEintrag(name, [&](const QByteArray& relativ, bool ordner, const QByteArray& inhalt) {
            const QString dest = ziel + QLatin1Char('/') + QString::fromUtf8(relativ);
            if (ordner) {
                QDir().mkpath(dest);
                return;
            }
            QDir().mkpath(QFileInfo(dest).absolutePath());
            if (QFileInfo::exists(dest))
                return;
            QFile aus(dest);
            if (aus.open(QIODevice::WriteOnly))
                aus.write(inhalt);
        });
        platform::writeFileAtomic(ziel + QStringLiteral("/ok") + QString::number(i) + QStringLiteral(".dat"),
                                  platform::toCp1252(name + QStringLiteral(".tar") +
                                                     QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")) +
                                                     QStringLiteral("\r\n")));
    }
}

// Where the first runs unpack and how the disk answers.
enum class Fall { Ruhig, LangsamerSync, Fuse };

// A FUSE file system (bindfs) over a folder while it lives; ok() where it could be mounted.
class FuseOrdner {
public:
    FuseOrdner(const QString& unten, const QString& oben) : oben_(oben)
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        aushaengen_ = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        if (aushaengen_.isEmpty())
            aushaengen_ = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
        ok_ = !bindfs.isEmpty() && !aushaengen_.isEmpty() && QDir().mkpath(unten) && QDir().mkpath(oben) &&
              QProcess::execute(bindfs, {unten, oben}) == 0;
    }
    ~FuseOrdner()
    {
        if (ok_)
            QProcess::execute(aushaengen_, {QStringLiteral("-u"), oben_});
    }
    FuseOrdner(const FuseOrdner&) = delete;
    FuseOrdner& operator=(const FuseOrdner&) = delete;
    bool ok() const { return ok_; }

private:
    QString oben_;
    QString aushaengen_;
    bool ok_ = false;
};

// Our first run beside another unpacking of the same archives into a folder of its own.
template <typename Anderes>
void ersterLaufGegen(benchmark::State& st, bench::Namen namen, Anderes&& anderes, Fall fall = Fall::Ruhig)
{
    QTemporaryDir wurzel;
    const QString ort = fall == Fall::Fuse ? wurzel.filePath(QStringLiteral("fuse")) : wurzel.path();
    std::unique_ptr<FuseOrdner> fuse;
    if (fall == Fall::Fuse) {
        fuse = std::make_unique<FuseOrdner>(wurzel.filePath(QStringLiteral("unten")), ort);
        if (!fuse->ok()) {
            st.SkipWithError("bindfs konnte keine FUSE-Freigabe einhängen.");
            return;
        }
    }
    syncVerzugMs = fall == Fall::LangsamerSync ? 10 : 0;
    const QString unser = ort + QStringLiteral("/unser");
    const QString boden = ort + QStringLiteral("/boden");
    const QString vorher = QDir::currentPath();
    app::ArchivQuellen quellen;
    quellen.ordner = {unser, datenOrdner()};
    int syncs = 0;
    int ordner = 0;
    platform::setFileStepFault([&](platform::FileStep schritt, const QString&) {
        syncs += schritt == platform::FileStep::Sync || schritt == platform::FileStep::SyncFolder;
        return 0;
    });
    // Each pass starts on a clean disk: the removals and the other pass's files are written back
    // untimed, so that one pass's sync never pays for the other's files.
    const auto sauber = [] { ::sync(); };
    bench::vergleicheGetrennt(
        st, bench::Uhr::Wand, namen,
        [&] {
            QDir::setCurrent(unser);
            syncs = 0;
            if (!app::ersterLaufEntpacken(quellen))
                st.SkipWithError("Das Entpacken ist gescheitert.");
            QDir::setCurrent(vorher);
        },
        [&] { anderes(boden); },
        [&] {
            QDir(unser).removeRecursively();
            QDir(boden).removeRecursively();
            QDir().mkpath(unser);
            QDir().mkpath(boden);
            sauber();
        },
        sauber);
    platform::setFileStepFault({});
    syncVerzugMs = 0;
    for (const QString& name : app::datenArchive())
        ordner += QDir(unser).exists(name);
    st.counters["Syncs"] = syncs;
    st.counters["Ordner"] = ordner;
}

void BM_ErsterLaufGegenRohesAuspacken(benchmark::State& st) { ersterLaufGegen(st, bench::BodenNamen, packeRohAus); }
BENCHMARK(BM_ErsterLaufGegenRohesAuspacken)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ErsterLaufGegenFrueher(benchmark::State& st)
{
    ersterLaufGegen(st, bench::Namen{"Frueher_ms", "Faktor_gegen_frueher"}, packeAusWieFrueher);
}
BENCHMARK(BM_ErsterLaufGegenFrueher)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ErsterLaufGegenFrueherLangsamerSync(benchmark::State& st)
{
    ersterLaufGegen(st, bench::Namen{"Frueher_ms", "Faktor_gegen_frueher"}, packeAusWieFrueher, Fall::LangsamerSync);
}
BENCHMARK(BM_ErsterLaufGegenFrueherLangsamerSync)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ErsterLaufGegenFrueherFuse(benchmark::State& st)
{
    ersterLaufGegen(st, bench::Namen{"Frueher_ms", "Faktor_gegen_frueher"}, packeAusWieFrueher, Fall::Fuse);
}
BENCHMARK(BM_ErsterLaufGegenFrueherFuse)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
