#include "Dachbau.h"
#include "Vergleich.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "mounting/Gruppenbildung.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>

// Building the groups of 2 000 modules: 40 arrays of 50 portrait modules (10 x 5, 20 mm
// apart), 500 mm between the arrays. Compared in the same run with the naive way of finding
// touching modules, one plain pass over all pairs of the grown rectangles testing them for
// overlap: a comparison, not a floor (it grows with the square of the roof).
namespace {

constexpr int32_t ModulB = 1038;
constexpr int32_t ModulH = 1755;
constexpr int32_t Luft = 20;

std::vector<Bauteil> dach()
{
    std::vector<Bauteil> b(1);
    for (int32_t feld = 0; feld < 40; ++feld) {
        const int32_t x0 = (feld % 8) * (10 * (ModulB + Luft) + 500);
        const int32_t y0 = (feld / 8) * (5 * (ModulH + Luft) + 500);
        for (int32_t z = 0; z < 5; ++z)
            for (int32_t s = 0; s < 10; ++s) {
                b.push_back(bench::bauteilAuf(layer::L_MODUL, x0 + s * (ModulB + Luft), y0 + z * (ModulH + Luft), ModulB, ModulH));
                b.back().Kategorie = QStringLiteral("R1MODULE");
            }
    }
    return b;
}

void BM_GruppenAusModulen(benchmark::State& st)
{
    core::resetState();
    drawing::resetState();
    project::resetState();
    core::optionen().setzeXCheck(2, 1);
    drawing::state().dienste.allesneu = [](int) {};
    platform::ScopedScriptedUi ui;
    const std::vector<Bauteil> vorlage = dach();
    const int32_t lx = core::einstellungen().GruppenLuftX, ly = core::einstellungen().GruppenLuftY;
    int64_t treffer = 0;
    bench::vergleicheMitPaaren(
        st, [] { mounting::ZaubereGruppenAusModulen(); },
        [&] {
            const core::State& c = core::state();
            const int32_t n = c.AnzahlBauteile;
            for (int32_t a = 1; a <= n; ++a) {
                const RECTL& ra = c.Bauteile[static_cast<size_t>(a)].Rechteck;
                for (int32_t b = a + 1; b <= n; ++b) {
                    const RECTL& rb = c.Bauteile[static_cast<size_t>(b)].Rechteck;
                    treffer += std::max(ra.Left - lx, rb.Left - lx) < std::min(ra.Right + lx, rb.Right + lx) &&
                               std::max(ra.Top - ly, rb.Top - ly) < std::min(ra.Bottom + ly, rb.Bottom + ly);
                }
            }
            benchmark::DoNotOptimize(treffer);
        },
        [&] {
            bench::legeDach(vorlage);
            ui->messages.clear();
            core::resetProtokoll();
        });
    st.counters["Module"] = static_cast<double>(vorlage.size() - 1);
    st.counters["Gruppen"] = core::state().Bauteile.back().MontageNummer;
    core::resetProtokoll();
    core::resetState();
    drawing::resetState();
    core::optionen().reset();
}
BENCHMARK(BM_GruppenAusModulen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
