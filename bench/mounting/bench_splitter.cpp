#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "mounting/SchienenSplitter.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

// Splitting one rail that carries 500 modules (1 000 module marks) and 600 supports, next to
// its floor measured in the same run: one plain sort of a copy of those marks by position.
// The counters give both times per call and their ratio (aim: 3 at most).
namespace {

using mounting::Schnittmarke;

constexpr int32_t Module = 500;
constexpr int32_t Stuetzen = 600;

// Modules 1 000 mm wide with 100 mm gaps; supports 80 mm wide spread evenly under them, with a
// second support in every 50th gap so the rail is cut now and then. Given unsorted, as callers
// collect them: all module marks first, then the supports.
std::vector<Schnittmarke> marken()
{
    std::vector<Schnittmarke> m(1);
    for (int32_t k = 0; k < Module; ++k) {
        m.push_back({k * 1100, QStringLiteral("M1"), 0});
        m.push_back({k * 1100 + 1000, QStringLiteral("M0"), 0});
    }
    const int32_t laenge = Module * 1100;
    int32_t gesetzt = 0;
    for (int32_t k = 0; k < Module && gesetzt < Stuetzen; k += 50) {
        m.push_back({k * 1100 + 1030, QStringLiteral("S"), 80});
        m.push_back({k * 1100 + 1070, QStringLiteral("S"), 80});
        gesetzt += 2;
    }
    for (int32_t k = 0; gesetzt < Stuetzen; ++k, ++gesetzt)
        m.push_back({static_cast<int32_t>(static_cast<int64_t>(k) * laenge / (Stuetzen - 10)) + 500,
                     QStringLiteral("S"), 80});
    return m;
}

Bauteil schiene()
{
    Bauteil t;
    t.Id = QStringLiteral("Schiene40");
    t.Layer = 5;
    t.PosX = 0;
    t.PosY = 1000;
    t.Istbreite = Module * 1100 + 2000;
    t.Isthoehe = 40;
    return t;
}

void leeresDach()
{
    core::resetState();
    drawing::resetState();
    auto& c = core::state();
    c.Bauteile.push_back(schiene());
    c.AnzahlBauteile = 1;
    c.pBauteilMax = 1;
}

using Uhr = std::chrono::steady_clock;
double sekunden(Uhr::time_point von) { return std::chrono::duration<double>(Uhr::now() - von).count(); }

void BM_SplitBauteilX(benchmark::State& st)
{
    const std::vector<Schnittmarke> m = marken();
    const auto n = static_cast<int32_t>(m.size()) - 1;
    double unsere = 0;
    double boden = 0;
    for (auto _ : st) {
        std::vector<Schnittmarke> kopie = m;
        auto start = Uhr::now();
        std::sort(kopie.begin() + 1, kopie.end(),
                  [](const Schnittmarke& a, const Schnittmarke& b) { return a.Pos < b.Pos; });
        const double b = sekunden(start);
        benchmark::DoNotOptimize(kopie.data());

        leeresDach();
        start = Uhr::now();
        mounting::SplitBauteilX(1, m, n, 600, 250, 30);
        const double u = sekunden(start);
        benchmark::DoNotOptimize(core::state().AnzahlBauteile);
        unsere += u;
        boden += b;
        st.SetIterationTime(u);
    }
    const double it = static_cast<double>(st.iterations());
    st.counters["Split_us"] = unsere / it * 1e6;
    st.counters["Sortieren_us"] = boden / it * 1e6;
    st.counters["Verhaeltnis"] = unsere / boden;
    st.counters["Stuecke"] = core::state().AnzahlBauteile;
    core::resetProtokoll();
}
BENCHMARK(BM_SplitBauteilX)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
