// The roof overview of 20 000 components in 50 mounting groups (the counts per layer, the
// deleted ones, the statistics of the roof and of every group, the lines) against the floor of
// one plain pass counting the live components by layer, in the same run.
#include "Vergleich.h"
#include "core/CoreState.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include <array>
#include <benchmark/benchmark.h>

namespace {

void baueDach(int n, int gruppen)
{
    core::resetState();
    drawing::resetState();
    auto& c = core::state();
    c.Bauteile.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        Bauteil t;
        t.Layer = i % 5 == 0 ? 4 : (i % 7 == 0 ? 2 : 8);   // modules, rails, hooks
        t.Istbreite = 1000;
        t.Isthoehe = 1700;
        t.Gewicht = 19000;
        t.Anzahl = 1;
        t.Leistung = 370;
        t.MontageNummer = 1 + i / (n / gruppen);   // groups stand together, as mounted
        t.Loeschflag = i % 97 == 0 ? 1 : 0;
        c.Bauteile.push_back(t);
    }
    c.AnzahlBauteile = n;
}

void BM_Uebersicht(benchmark::State& st)
{
    baueDach(20000, 50);
    int64_t summe = 0;
    bench::vergleiche(
        st, [&] { benchmark::DoNotOptimize(drawing::uebersichtZeilen()); },
        [&] {
            std::array<int32_t, 13> je{};
            const auto& b = core::state().Bauteile;
            for (size_t i = 1; i < b.size(); ++i)
                if (b[i].Loeschflag == 0 && b[i].Layer >= 0 && b[i].Layer < 13)
                    ++je[static_cast<size_t>(b[i].Layer)];
            summe += je[8];
            benchmark::DoNotOptimize(je);
        });
    benchmark::DoNotOptimize(summe);
}
BENCHMARK(BM_Uebersicht)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
