#include "Dachbau.h"
#include "Vergleich.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "editing/Sperrtest.h"
#include "project/ProjectState.h"
#include <benchmark/benchmark.h>
#include <vector>

// The overlap test of a roof of 2 000 components: 500 modules (25 x 20), 40 rafters, 40 rails,
// 1 400 hooks and 20 blocking areas, quiet and without saving. Compared in the same run with
// the naive overlap test, one plain pass testing every pair of component rectangles: a
// comparison, not a floor (it grows with the square of the roof).
namespace {

std::vector<Bauteil> dach()
{
    std::vector<Bauteil> b(1);
    for (int32_t z = 0; z < 20; ++z)
        for (int32_t s = 0; s < 25; ++s)
            b.push_back(bench::bauteilAuf(layer::L_MODUL, 200 + s * 1058, 200 + z * 1775, 1038, 1755));
    for (int32_t k = 0; k < 40; ++k)
        b.push_back(bench::bauteilAuf(layer::L_SPARREN, 100 + k * 680, 0, 80, 36000));
    for (int32_t z = 0; z < 40; ++z)
        b.push_back(bench::bauteilAuf(layer::L_MONT2, 0, 480 + z * 887, 27000, 40));
    for (int32_t k = 0; k < 1400; ++k)
        b.push_back(bench::bauteilAuf(layer::L_MONT0, 120 + (k % 35) * 760, 430 + (k / 35) * 887, 40, 180));
    for (int32_t k = 0; k < 20; ++k)
        b.push_back(bench::bauteilAuf(layer::L_SPERR, 500 + k * 1300, 1000 + k * 1700, 250, 250, 2));
    return b;
}

void BM_Sperrtest(benchmark::State& st)
{
    core::resetState();
    drawing::resetState();
    editing::resetState();
    project::resetState();
    const std::vector<Bauteil> vorlage = dach();
    int64_t paare = 0;
    int32_t bedeckt = 0;
    bench::vergleicheMitPaaren(
        st, [&] { bedeckt = editing::Sperrtest(1, 0, 1); },
        [&] {
            const core::State& c = core::state();
            for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
                const RECTL& a = c.Bauteile[static_cast<size_t>(i)].Rechteck;
                for (int32_t j = i + 1; j <= c.AnzahlBauteile; ++j) {
                    const RECTL& b = c.Bauteile[static_cast<size_t>(j)].Rechteck;
                    if (std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
                        std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom))
                        ++paare;
                }
            }
            benchmark::DoNotOptimize(paare);
        },
        [&] {
            bench::legeDach(vorlage);
            core::resetProtokoll();
        });
    st.counters["Bauteile"] = static_cast<double>(vorlage.size() - 1);
    st.counters["Bedeckt"] = bedeckt;
    core::resetProtokoll();
    core::resetState();
}
BENCHMARK(BM_Sperrtest)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
