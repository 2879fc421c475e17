// "Alle auswählen" and "Alle abwählen" on a roof of 20 000 components, each iteration one of
// them in turn, next to the floor of one full redraw of the same roof in the same run, both
// with the desk scene following the images. Aim: within 1.5 times the redraw.
#include "BeispielDach.h"
#include "Vergleich.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Auswahl.h"
#include "editing/EditingState.h"
#include <benchmark/benchmark.h>

namespace {

void BM_AlleAuswaehlen(benchmark::State& st)
{
    bench::baueDach(static_cast<int>(st.range(0)), 1200, 800);
    editing::resetState();
    drawing::DeskSzene szene;
    szene.setSceneRect(0, 0, 1200, 800);
    drawing::allesneu(0);
    int index = 1;
    const auto unser = [&] {
        editing::Command10_Click(index);
        index = 1 - index;
    };
    const auto boden = [] { drawing::allesneu(0); };
    bench::vergleiche(st, unser, boden);
}
BENCHMARK(BM_AlleAuswaehlen)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
