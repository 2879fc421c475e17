// "&Layer selektieren" on the 10 000 modules of a roof of 20 000 components (every other one a
// rail), selecting and deselecting in turn, next to the floor of one full redraw of the same
// roof in the same run, both with the desk scene following the images. Aim: within 1.5 times
// the redraw.
#include "BeispielDach.h"
#include "Vergleich.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/BauteilMenue.h"
#include "editing/EditingState.h"
#include <benchmark/benchmark.h>

namespace {

void BM_LayerSelektieren(benchmark::State& st)
{
    const int n = static_cast<int>(st.range(0));
    bench::baueDach(n, 1200, 800);
    auto& c = core::state();
    for (int i = 1; i <= n; ++i) {
        Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        b.Layer = static_cast<Int16>(i % 2 == 0 ? layer::L_MODUL : layer::L_MONT1);
    }
    editing::resetState();
    editing::state().AktBauteilNr = 2;
    drawing::DeskSzene szene;
    szene.setSceneRect(0, 0, 1200, 800);
    drawing::allesneu(0);
    const auto unser = [] { editing::m_bauteil_Layerselektieren_Click(); };
    const auto boden = [] { drawing::allesneu(0); };
    // Deselected before each run, so every run selects all 10 000 again.
    const auto abwaehlen = [&] {
        for (int i = 1; i <= n; ++i)
            c.Bauteile[static_cast<size_t>(i)].Selektiert = 0;
    };
    bench::vergleiche(st, unser, boden, abwaehlen);
}
BENCHMARK(BM_LayerSelektieren)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
