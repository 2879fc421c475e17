#include "Vergleich.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "editing/EditingState.h"
#include "editing/Sperrliste.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdint>
#include <vector>

// Building the blocking list of a roof of 20 000 components and testing 100 000 candidates
// against it, compared in the same run with the naive test, each candidate against every
// component rectangle in turn: a comparison, not a floor.
namespace {

// A roof of 20 000 components: 19 000 modules of 1700 x 1000 mm in rows over the upper part,
// 1 000 blocking areas (every fourth a triangle) below them, and a free strip at the bottom
// where a candidate meets nothing and is tested against every entry.
void bauSperrDach()
{
    auto& c = core::state();
    c = core::State();
    const auto neu = [&c](int32_t x, int32_t y, int32_t w, int32_t h, int layerNr) -> Bauteil& {
        Bauteil b;
        b.PosX = x;
        b.PosY = y;
        b.Istbreite = w;
        b.Isthoehe = h;
        b.Layer = static_cast<Int16>(layerNr);
        c.Bauteile.push_back(b);
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        c.Bauteile.back().Nummer = c.AnzahlBauteile;
        ::machBauteilRect(c.AnzahlBauteile);
        return c.Bauteile.back();
    };
    for (int i = 0; i < 19000; ++i)
        neu((i % 100) * 1720, (i / 100) * 1020, 1700, 1000, layer::L_MODUL);
    const char* formen[] = {"", "", "", "DOL"};
    for (int i = 0; i < 1000; ++i) {
        Bauteil& b = neu((i % 100) * 1720, 200000 + (i / 100) * 1500, 1200, 1200, layer::L_SPERR);
        b.Stoertyp = 2;
        b.RegionType = QString::fromLatin1(formen[i % 4]);
        b.HasRegion = b.RegionType.isEmpty() ? 0 : 1;
    }
}

// 100 000 module-sized candidates: a third on the modules, a third on the blocking areas,
// a third in the free strip (a fixed pattern, the same in every run).
std::vector<RECTL> kandidaten()
{
    std::vector<RECTL> k;
    uint32_t zufall = 4711;
    const auto wuerfel = [&zufall](uint32_t n) {
        zufall = zufall * 1103515245u + 12345u;
        return static_cast<int32_t>((zufall >> 8) % n);
    };
    for (int i = 0; i < 100000; ++i) {
        const int32_t x = wuerfel(170000);
        const int32_t y = i % 3 == 0 ? wuerfel(190000) : i % 3 == 1 ? 200000 + wuerfel(15000) : 220000 + wuerfel(50000);
        k.push_back(RECTL{x, y, x + 1700, y + 1000});
    }
    return k;
}

void BM_SperrlisteGegenSchnitte(benchmark::State& st)
{
    bauSperrDach();
    const std::vector<RECTL> faelle = kandidaten();
    std::vector<RECTL> rechtecke;
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
        rechtecke.push_back(core::state().Bauteile[static_cast<size_t>(i)].Rechteck);
    core::state().b2.Layer = layer::L_MODUL;
    int64_t treffer = 0;
    bench::vergleicheMitPaaren(
        st,
        [&] {
            editing::machASperr(1, 0, 0);
            for (const RECTL& r : faelle) {
                core::state().b2.Rechteck = r;
                treffer += editing::pruefSperreAusB2() != 0;
            }
        },
        [&] {
            // The plain loop: each rectangle in turn until one overlaps the candidate.
            for (const RECTL& r : faelle)
                for (const RECTL& s : rechtecke)
                    if (std::max(r.Left, s.Left) < std::min(r.Right, s.Right)
                        && std::max(r.Top, s.Top) < std::min(r.Bottom, s.Bottom)) {
                        ++treffer;
                        break;
                    }
        });
    benchmark::DoNotOptimize(treffer);
}
BENCHMARK(BM_SperrlisteGegenSchnitte)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace
