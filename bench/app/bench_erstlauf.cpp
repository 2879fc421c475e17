// The first run's unpacking of the shipped data archives into an empty working folder, against
// the floor of unpacking the same archives by hand in the same run: each entry read with
// libarchive and written into a new file with one write, each folder made with one mkdir, and one
// sync of the file system at the end (what any unpacking that keeps its files after a power cut
// must do at least; without it, the next run's sync would pay for this one's data). Wall clock,
// since the sync waits for the disk. "Faktor" is held to 1.3; "Syncs" counts the syncs of our
// run and "Ordner" the folders it makes: no more of the former than of the latter. Best in a
// Release build without sanitizers:
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j4 --target bench_app && build-bench/bench/app/bench_app
#include "Vergleich.h"
#include "app/Erstlauf.h"
#include "platform/TextFile.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString& datenOrdner()
{
    static const QString o = QStringLiteral(TEGRION_DATEN_ORDNER);
    return o;
}

// The floor: every archive unpacked by hand below ziel, then one sync of its file system.
void packeRohAus(const QString& ziel)
{
    for (const QString& name : app::datenArchive()) {
        archive* a = archive_read_new();
        archive_read_support_format_tar(a);
        archive_read_support_format_gnutar(a);
        const QByteArray tar = QFile::encodeName(datenOrdner() + QLatin1Char('/') + name + QStringLiteral(".tar"));
        if (archive_read_open_filename(a, tar.constData(), 64 * 1024) == ARCHIVE_OK) {
            archive_entry* e = nullptr;
            while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
                const QByteArray pfad = QFile::encodeName(ziel) + '/' + archive_entry_pathname(e);
                if (archive_entry_filetype(e) == AE_IFDIR) {
                    ::mkdir(pfad.constData(), 0777);
                    continue;
                }
                QByteArray inhalt(static_cast<qsizetype>(archive_entry_size(e)), '\0');
                if (archive_read_data(a, inhalt.data(), static_cast<size_t>(inhalt.size())) != inhalt.size())
                    continue;
                const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd >= 0) {
                    if (::write(fd, inhalt.constData(), static_cast<size_t>(inhalt.size())) != inhalt.size())
                        benchmark::DoNotOptimize(fd);
                    ::close(fd);
                }
            }
        }
        archive_read_free(a);
    }
    const int fd = ::open(QFile::encodeName(ziel).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

void BM_ErsterLaufGegenRohesAuspacken(benchmark::State& st)
{
    QTemporaryDir wurzel;
    const QString unser = wurzel.filePath(QStringLiteral("unser"));
    const QString boden = wurzel.filePath(QStringLiteral("boden"));
    const QString vorher = QDir::currentPath();
    app::ArchivQuellen quellen;
    quellen.ordner = {unser, datenOrdner()};
    int syncs = 0;
    int ordner = 0;
    platform::setFileStepFault([&](platform::FileStep schritt, const QString&) {
        syncs += schritt == platform::FileStep::Sync || schritt == platform::FileStep::SyncFolder;
        return 0;
    });
    bench::vergleiche(
        st, bench::Uhr::Wand,
        [&] {
            QDir::setCurrent(unser);
            syncs = 0;
            if (!app::ersterLaufEntpacken(quellen))
                st.SkipWithError("Das Entpacken ist gescheitert.");
            QDir::setCurrent(vorher);
        },
        [&] { packeRohAus(boden); },
        [&] {
            QDir(unser).removeRecursively();
            QDir(boden).removeRecursively();
            QDir().mkpath(unser);
            QDir().mkpath(boden);
        });
    platform::setFileStepFault({});
    for (const QString& name : app::datenArchive())
        ordner += QDir(unser).exists(name);
    st.counters["Syncs"] = syncs;
    st.counters["Ordner"] = ordner;
}
BENCHMARK(BM_ErsterLaufGegenRohesAuspacken)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
