#include "core/Einstellungen.h"
#include "platform/TextFile.h"
#include "statics/Ortsdatenbank.h"
#include "Ortsbeispiel.h"
#include "Vergleich.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Loading a location database of 12 000 places (wsx.dat, wsy.dat, wsz.dat) next to its floor
// in the same run: plainly reading the same three files' bytes. Aim: within 5 times.
namespace {

void BM_LadeOrtsdatenbank(benchmark::State& st)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/settings"));
    statics::Ortsdatenbank db;
    bench::fuelleOrte(db, 12000);
    std::vector<statics::Gebiet> gebiete(1, statics::Gebiet{});
    for (int i = 1; i <= 400; ++i) {
        statics::Gebiet g{};
        statics::setzeFeld(g.Schluessel, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')));
        statics::setzeFeld(g.Name, QStringLiteral("Kreis %1").arg(i));
        gebiete.push_back(g);
    }
    const QString s = dir.path() + QStringLiteral("/settings/");
    platform::writeFileAtomic(s + QStringLiteral("wsx.dat"), statics::ortsBytes(db.Orte, 12000));
    platform::writeFileAtomic(s + QStringLiteral("wsy.dat"), statics::gebietBytes(gebiete, 400));
    platform::writeFileAtomic(s + QStringLiteral("wsz.dat"), statics::gebietBytes(gebiete, 16));
    core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");

    statics::Ortsdatenbank geladen;
    bench::vergleiche(
        st, [&] { statics::ladeOrtsdatenbank(geladen); },
        [&] {
            for (const char* n : {"wsx.dat", "wsy.dat", "wsz.dat"}) {
                QByteArray b;
                platform::readFileBytes(s + QString::fromLatin1(n), b);
                benchmark::DoNotOptimize(b.data());
            }
        },
        [] {});
    if (geladen.AnzahlOrte != 12000)
        st.SkipWithError("not all places loaded");
}
BENCHMARK(BM_LadeOrtsdatenbank)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
