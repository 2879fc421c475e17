#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Anhaengen.h"
#include "editing/EditingState.h"
#include "QtMain.h"
#include <benchmark/benchmark.h>
#include <chrono>

// Appending n modules through neuesBauteilAusb2, next to its floor measured in the same run:
// drawing the same records with zeigbauteil alone, into fresh images. Both with the desk
// scene following the images, as in the program. The counters give the time per component of
// each, their ratio (aim: 1.5 at most) and, across the two sizes, whether an append stays flat.
namespace {

// 100 modules to a row on a desk of 1200 x 800 px at 100 mm per pixel: the first rows lie on
// the desk, the rest below it. All modules are alike.
Bauteil modul(int i)
{
    Bauteil t;
    t.Id = QStringLiteral("Modul370");
    t.Bildname = QStringLiteral("modul");
    t.Layer = 8;
    t.PosX = (i % 100) * 1050;
    t.PosY = (i / 100) * 1750;
    t.Istbreite = 1000;
    t.Isthoehe = 1700;
    return t;
}

// An empty roof (the desk element only) with fresh images and buffers.
void leeresDach()
{
    core::resetState();
    editing::resetState();
    drawing::resetState();
    drawing::fuelleLayerTabellen();
    auto& d = drawing::state().dienste;
    d.prot = [](const QString&) {};
    d.ladeBild = [](const QString&) {
        QImage bild(100, 170, QImage::Format_RGB32);
        bild.fill(Qt::darkBlue);
        return bild;
    };
    auto& a = drawing::state().ansicht;
    a.PDeskBreite = 1200;
    a.PDeskHoehe = 800;
    a.DeskBreite = 120000;
    a.machxy();
}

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
