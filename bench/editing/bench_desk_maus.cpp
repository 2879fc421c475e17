// 10 000 mouse moves over a roof of 20 000 components: finding the image under the pointer
// and the move handler (grab zone, pointer, the component lists), next to the floor of
// QGraphicsScene::items(point) alone on a scene that holds one item per image, in the same
// run. Aim: within 3 times the floor.
#include "BeispielDach.h"
#include "Vergleich.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/DeskMaus.h"
#include "editing/EditingState.h"
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

void BM_MausBewegungen(benchmark::State& st)
{
    bench::baueDach(static_cast<int>(st.range(0)), 1200, 800);
    editing::resetState();
    drawing::DeskSzene szene;
    szene.setSceneRect(0, 0, 1200, 800);
    drawing::allesneu(0);
    int32_t gezeigt = 0;
    editing::state().dienste.zeigElement = [&](int32_t n) { gezeigt = n; };

    QGraphicsScene boden;
    boden.setSceneRect(0, 0, 1200, 800);
    for (const drawing::BauteilBild& b : drawing::state().deskBilder.pBauteil)
        if (b.sichtbar)
            boden.addRect(b.left, b.top, b.width, b.height);

    // A sweep across the desk, row by row.
    std::vector<QPointF> punkte;
    for (int i = 0; i < 10000; ++i)
        punkte.emplace_back((i * 7) % 1200 + 0.5, (i / 100) * 8 % 800 + 0.5);

    const auto unser = [&] {
        for (const QPointF& p : punkte) {
            const int32_t i = szene.indexBei(p);
            if (i >= 0) {
                const drawing::BauteilBild& b = drawing::state().deskBilder.pBauteil[static_cast<size_t>(i)];
                editing::pBauteil_MouseMove(i, 0, 0, p - QPointF(b.left, b.top));
            }
        }
    };
    int64_t treffer = 0;
    const auto floor = [&] {
        for (const QPointF& p : punkte)
            treffer += boden.items(p).size();
    };
    bench::vergleiche(st, unser, floor);
    benchmark::DoNotOptimize(treffer);
    benchmark::DoNotOptimize(gezeigt);
}
BENCHMARK(BM_MausBewegungen)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
