#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Anhaengen.h"
#include "editing/EditingState.h"
#include "Desk.h"
#include "QtMain.h"
#include <benchmark/benchmark.h>
#include <chrono>

// Appending n modules through neuesBauteilAusb2, next to its floor measured in the same run:
// drawing the same records with zeigbauteil alone, into fresh images. Both with the desk
// scene following the images, as in the program. The counters give the time per component of
// each, their ratio (aim: 1.5 at most) and, across the two sizes, whether an append stays flat.
namespace {

Bauteil modul(int i) { return bench::reihenModul(i); }

// An empty roof (the desk element only) with fresh images and buffers.
void leeresDach() { bench::frischerDesk(QSize(100, 170), QImage::Format_RGB32, Qt::darkBlue); }

using Uhr = std::chrono::steady_clock;

double sekunden(Uhr::time_point von) { return std::chrono::duration<double>(Uhr::now() - von).count(); }

// Draws n records that are already in Bauteile, each into a fresh image.
double boden(int n)
{
    leeresDach();
    drawing::DeskSzene szene;
    auto& c = core::state();
    for (int i = 1; i <= n; ++i)
        c.Bauteile.push_back(modul(i));
    c.AnzahlBauteile = n;
    c.pBauteilMax = n;
    const auto start = Uhr::now();
    for (int i = 1; i <= n; ++i)
        drawing::zeigbauteil(i, 1, 1);
    return sekunden(start);
}

double anhaengen(int n)
{
    leeresDach();
    drawing::DeskSzene szene;
    auto& c = core::state();
    // As the mounting steps do: b2 filled once, then only the position changes per part.
    c.b2 = modul(1);
    const auto start = Uhr::now();
    for (int i = 1; i <= n; ++i) {
        c.b2.PosX = (i % 100) * 1050;
        c.b2.PosY = (i / 100) * 1750;
        editing::neuesBauteilAusb2(1);
    }
    return sekunden(start);
}

void BM_NeuesBauteilAusb2(benchmark::State& st)
{
    const int n = static_cast<int>(st.range(0));
    double unsere = 0;
    double bodenZeit = 0;
    for (auto _ : st) {
        const double b = boden(n);
        const double u = anhaengen(n);
        bodenZeit += b;
        unsere += u;
        st.SetIterationTime(u);
    }
    const double it = static_cast<double>(st.iterations());
    st.counters["Anhaengen_us"] = unsere / it / n * 1e6;
    st.counters["Boden_us"] = bodenZeit / it / n * 1e6;
    st.counters["Verhaeltnis"] = unsere / bodenZeit;
    // The protocol list is bounded; keep it from filling across iterations.
    core::resetProtokoll();
}
BENCHMARK(BM_NeuesBauteilAusb2)->Arg(2000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
