#include "editing/Justieren.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int Spalten = 25;
constexpr int Reihen = 20;
constexpr int Anzahl = Spalten * Reihen;

// 500 modules of 1700 x 1000 mm, 25 to a row in 20 rows with gaps of 20 mm, each placed up to
// 40 mm off its place (a fixed pattern, the same in every run). Entry 1 is the reference.
std::vector<Bauteil> grobGelegt()
{
    std::vector<Bauteil> l(1);
    uint32_t zufall = 12345;
    const auto versatz = [&zufall] {
        zufall = zufall * 1103515245u + 12345u;
        return static_cast<int32_t>((zufall >> 16) % 81) - 40;
    };
    for (int r = 0; r < Reihen; ++r)
        for (int s = 0; s < Spalten; ++s) {
            Bauteil b;
            b.PosX = 1000 + s * 1720 + (r + s == 0 ? 0 : versatz());
            b.PosY = 500 + r * 1020 + (r + s == 0 ? 0 : versatz());
            b.Istbreite = 1700;
            b.Isthoehe = 1000;
            l.push_back(b);
        }
    return l;
}

// The time per grid step tried by the raster search, against the floor of one pass that
// computes the cells of all 500 entries for one step pair, both measured in the same run:
// each iteration times the search and then as many floor passes as the search tried steps.
void BM_RastersucheJeSchritt(benchmark::State& st)
{
    const std::vector<Bauteil> liste = grobGelegt();
    std::vector<double> dx, dy;
    for (int i = 1; i <= Anzahl; ++i) {
        dx.push_back(liste[static_cast<size_t>(i)].PosX - liste[1].PosX);
        dy.push_back(liste[static_cast<size_t>(i)].PosY - liste[1].PosY);
    }
    std::vector<int64_t> spalte(Anzahl), zeile(Anzahl);
    using Uhr = std::chrono::steady_clock;
    double suche = 0, boden = 0;
    int64_t schritte = 0;
    for (auto _ : st) {
        const auto t0 = Uhr::now();
        const editing::RasterSuche r = editing::sucheEngesRaster(liste, Anzahl, 1);
        benchmark::DoNotOptimize(r);
        const auto t1 = Uhr::now();
        for (int k = 0; k < r.schritte; ++k) {
            const double sx = 1700 + k % 341, sy = 1000 + k % 201;
            for (size_t i = 0; i < static_cast<size_t>(Anzahl); ++i) {
                spalte[i] = static_cast<int64_t>(std::floor(dx[i] / sx + 0.5));
                zeile[i] = static_cast<int64_t>(std::floor(dy[i] / sy + 0.5));
            }
            benchmark::DoNotOptimize(spalte.data());
            benchmark::DoNotOptimize(zeile.data());
            benchmark::ClobberMemory();
        }
        const auto t2 = Uhr::now();
        suche += std::chrono::duration<double, std::nano>(t1 - t0).count();
        boden += std::chrono::duration<double, std::nano>(t2 - t1).count();
        schritte += r.schritte;
    }
    st.counters["Schritte"] = static_cast<double>(schritte) / static_cast<double>(st.iterations());
    st.counters["ns_je_Schritt"] = suche / static_cast<double>(schritte);
    st.counters["ns_Boden"] = boden / static_cast<double>(schritte);
    st.counters["Verhaeltnis"] = suche / boden;
}
BENCHMARK(BM_RastersucheJeSchritt)->Unit(benchmark::kMicrosecond);

} // namespace
