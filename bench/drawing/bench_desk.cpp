#include "core/CoreState.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A roof of n modules, 100 to a row, on a desk of 1200 x 800 px at 100 mm per pixel: the
// first rows lie on the desk, the rest below it. All modules are alike.
void baueDach(int n)
{
    core::resetState();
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
    a.NullpunktX = 0;
    a.NullpunktY = 0;
    a.machxy();
    auto& c = core::state();
    for (int i = 0; i < n; ++i) {
        Bauteil t;
        t.Id = QStringLiteral("Modul370");
        t.Bildname = QStringLiteral("modul");
        t.Layer = 8;
        t.PosX = (i % 100) * 1050;
        t.PosY = (i / 100) * 1750;
        t.Istbreite = 1000;
        t.Isthoehe = 1700;
        c.Bauteile.push_back(t);
    }
    c.AnzahlBauteile = n;
    c.pBauteilMax = n;
    for (int i = 1; i <= n; ++i)
        drawing::loadpbauteil(i);
}

// The full redraw with every picture asked anew, the scene following every image.
void BM_AllesneuMitSzene(benchmark::State& st)
{
    baueDach(static_cast<int>(st.range(0)));
    drawing::DeskSzene szene;
    for (auto _ : st)
        drawing::allesneu(0);
    st.counters["Puffer"] = drawing::state().deskBilder.PufferZahl;
}
BENCHMARK(BM_AllesneuMitSzene)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

// The scene needs an application object; the benchmarks run without a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
