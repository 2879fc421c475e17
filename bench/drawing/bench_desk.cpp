// The desk as the user sees it: the full redraw and the scene painted into a desk-sized image,
// against the floor of plainly drawing the same visible pictures at the same rectangles with
// QPainter::drawImage, in the same run. Best in a Release build without sanitizers:
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j3 --target bench_drawing && build-bench/bench/drawing/bench_drawing
#include "QtMain.h"
#include "BeispielDach.h"
#include "Vergleich.h"
#include "core/CoreState.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBreite = 1200;
constexpr int kHoehe = 800;

void BM_DeskZeichnen(benchmark::State& st)
{
    bench::baueDach(static_cast<int>(st.range(0)), kBreite, kHoehe);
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
