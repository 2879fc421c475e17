// The desk as the user sees it: the full redraw and the scene painted into a desk-sized image,
// against the floor of plainly drawing the same visible pictures at the same rectangles with
// QPainter::drawImage, in the same run. Best in a Release build without sanitizers:
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j3 --target bench_drawing && build-bench/bench/drawing/bench_drawing
#include "QtMain.h"
#include "Vergleich.h"
#include "core/CoreState.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include <QHash>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBreite = 1200;
constexpr int kHoehe = 800;

// A roof of n components, 100 to a row, on a desk of 1200 x 800 px at 100 mm per pixel: the
// first 46 rows lie on the desk (4 600 components of 20 000), the rest below it. Most are
// modules of one kind; every seventh is a module of another kind and every eleventh a rail,
// each with its own picture, so the picture buffers also miss.
void baueDach(int n)
{
    core::resetState();
    drawing::resetState();
    drawing::fuelleLayerTabellen();
    auto& d = drawing::state().dienste;
    d.prot = [](const QString&) {};
    // The picture loader keeps what it loaded, as the program's does.
    d.ladeBild = [](const QString& name) {
        static QHash<QString, QImage> geladen;
        QImage& bild = geladen[name];
        if (bild.isNull()) {
            bild = QImage(100, 170, QImage::Format_RGB32);
            bild.fill(name == QLatin1String("modul")     ? Qt::darkBlue
                      : name == QLatin1String("schiene") ? Qt::gray
                                                         : Qt::black);
        }
        return bild;
    };
    auto& a = drawing::state().ansicht;
    a.PDeskBreite = kBreite;
    a.PDeskHoehe = kHoehe;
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
        t.Istbreite = 1000;
        t.Isthoehe = 1700;
        if (i % 11 == 5) {
            t.Id = QStringLiteral("Schiene40");
            t.Bildname = QStringLiteral("schiene");
            t.Layer = 4;
            t.Isthoehe = 40;
        } else if (i % 7 == 3) {
            t.Id = QStringLiteral("Modul410s");
            t.Bildname = QStringLiteral("modul_schwarz");
        }
        t.PosX = (i % 100) * 1050;
        t.PosY = (i / 100) * 1750;
        c.Bauteile.push_back(t);
    }
    c.AnzahlBauteile = n;
    c.pBauteilMax = n;
    for (int i = 1; i <= n; ++i)
        drawing::loadpbauteil(i);
}

void BM_DeskZeichnen(benchmark::State& st)
{
    baueDach(static_cast<int>(st.range(0)));
    drawing::DeskSzene szene;
    szene.setSceneRect(0, 0, kBreite, kHoehe);
    QImage ziel(kBreite, kHoehe, QImage::Format_ARGB32_Premultiplied);
    const QRectF desk(0, 0, kBreite, kHoehe);
    drawing::allesneu(0);

    const auto unser = [&] {
        drawing::allesneu(0);
        ziel.fill(Qt::white);
        QPainter p(&ziel);
        szene.render(&p, desk, desk);
    };
    const auto boden = [&] {
        ziel.fill(Qt::white);
        QPainter p(&ziel);
        for (const drawing::BauteilBild& b : drawing::state().deskBilder.pBauteil)
            if (b.sichtbar && !b.bild.isNull() && b.left < kBreite && b.top < kHoehe && b.left + b.width > 0 &&
                b.top + b.height > 0)
                p.drawImage(QPoint(b.left, b.top), b.bild, QRect(0, 0, b.width, b.height));
    };
    bench::vergleiche(st, unser, boden);
    st.counters["Puffer"] = drawing::state().deskBilder.PufferZahl;
}
BENCHMARK(BM_DeskZeichnen)->Arg(2000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
