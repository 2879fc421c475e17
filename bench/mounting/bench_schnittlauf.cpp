#include "Dachbau.h"
#include "Vergleich.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "mounting/Schnittlauf.h"
#include "project/ProjectState.h"
#include <benchmark/benchmark.h>
#include <vector>

// One cut pass at the rafters (mont5_TrennHorizontalSchienenModulSparren) over a group of 500
// modules, 25 x 20 on a rafter roof with 40 rafters: 40 rails across, two per module row.
// The floor, measured in the same run: one plain pass per rail over the same components,
// testing each for overlap with the rail's centre strip. Aim: within 3 times the floor.
namespace {

constexpr int32_t Sparren = 40;
constexpr float Einzug = 300;

std::vector<Bauteil> schnittDach()
{
    const bench::Modulfeld feld;
    std::vector<Bauteil> b(1);
    for (int32_t k = 0; k < Sparren; ++k)
        b.push_back(bench::bauteilAuf(layer::L_SPARREN, 100 + k * (feld.breite() - 200) / Sparren, 0, 80, feld.hoehe()));
    bench::legeModule(b, feld);
    bench::legeQuerschienen(b, feld, 0, feld.breite());
    return b;
}

void BM_TrennHorizontalSchienenModulSparren(benchmark::State& st)
{
    core::resetState();
    drawing::resetState();
    project::resetState();
    const std::vector<Bauteil> vorlage = schnittDach();
    int64_t treffer = 0;
    bench::vergleiche(
        st,
        [&] {
            mounting::mont5_TrennHorizontalSchienenModulSparren(layer::L_MONT2, 0, Einzug, 600, 250, 30,
                                                                layer::L_SPARREN);
            benchmark::DoNotOptimize(core::state().AnzahlBauteile);
        },
        [&] {
            const core::State& c = core::state();
            for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
                const Bauteil& r = c.Bauteile[static_cast<size_t>(i)];
                if (r.Loeschflag != 0 || r.Layer != layer::L_MONT2)
                    continue;
                const RECTL streifen = mounting::mittelstreifen(r.Rechteck, true);
                for (int32_t j = 1; j <= c.AnzahlBauteile; ++j) {
                    const Bauteil& b = c.Bauteile[static_cast<size_t>(j)];
                    if (b.Loeschflag == 0 && mounting::ueberlappen(b.Rechteck, streifen))
                        ++treffer;
                }
            }
            benchmark::DoNotOptimize(treffer);
        },
        [&] { bench::legeDach(vorlage); });
    st.counters["Schienen"] = bench::Modulfeld().zeilen * 2;
    st.counters["Bauteile"] = static_cast<double>(vorlage.size() - 1);
    core::resetProtokoll();
    core::resetState();
}
BENCHMARK(BM_TrennHorizontalSchienenModulSparren)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
