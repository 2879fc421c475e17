#include "QtMain.h"
#include "Vergleich.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "drawing/BildLader.h"
#include "drawing/DrawingState.h"
#include "library/LibraryState.h"
#include "library/ToolboxGitter.h"
#include "panels/PanelsState.h"
#include "panels/Toolbox.h"
#include "panels/ToolboxZellen.h"
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Bilder = 24;

// A library of n components (every other one a module) with 24 pictures among them, and a
// toolbox of n cells, one for each component, 3 columns on a 230-pixel canvas.
std::vector<QImage> baueToolbox(const QString& ordner, int n)
{
    core::resetState();
    core::resetEinstellungen();
    drawing::resetState();
    library::resetState();
    panels::resetState();
    core::einstellungen().NetzWerkPfad = ordner + QStringLiteral("/");
    QDir().mkpath(ordner + QStringLiteral("/bauteile"));
    std::vector<QImage> bilder;
    auto& tool = core::state().ToolBauteile;
    tool.assign(1, Bauteil());
    for (int i = 0; i < Bilder; ++i) {
        QImage bild(100 + 8 * i, 340 - 6 * i, QImage::Format_RGB32);
        QPainter p(&bild);
        p.fillRect(bild.rect(), QColor::fromHsv(i * 15, 180, 200));
        p.setPen(Qt::black);
        p.drawLine(0, 0, bild.width(), bild.height());
        p.end();
        const QString name = QStringLiteral("bild%1").arg(i);
        bild.save(ordner + QStringLiteral("/bauteile/") + name + QStringLiteral(".jpg"), "BMP");
        bilder.push_back(bild);
    }
    for (int k = 1; k <= n; ++k) {
        Bauteil b;
        b.Id = QStringLiteral("Teil%1").arg(k);
        b.Icontext = QStringLiteral("Modul TG-%1 Mono silber").arg(k);
        b.Bildname = QStringLiteral("bild%1").arg((k - 1) % Bilder);
        b.Layer = static_cast<Int16>(k % 2 ? layer::L_MODUL : layer::L_SPERR);
        b.Leistung = 300.0f + static_cast<float>(k % 150);
        tool.push_back(b);
    }
    core::state().AnzahlToolBauteile = n;
    auto& lib = library::state();
    lib.ToolMap.assign(1, ToolRef());
    for (int k = 1; k <= n; ++k)
        lib.ToolMap.push_back(ToolRef{tool[static_cast<size_t>(k)].Id, k, 0, 0});
    lib.AnzahlToolMap = n;
    library::setzeToolSpalten(3, 230);
    // Every picture in the loader's cache, as after the first drawing.
    panels::machToolbar(0);
    for (int k = 1; k <= std::min(n, Bilder); ++k)
        panels::toolZellenBild(k);
    return bilder;
}

// Lays out a toolbox of n cells and shows it in the grid window on a panel-sized screen,
// against the floor of what that must paint, in the same run: the pictures of the cells that
// lie on the screen scaled into cell-sized images and painted onto it. The layout invalidates
// every cell, so each run draws what it shows anew. Best in a Release build without sanitizers:
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j3 --target bench_panels && build-bench/bench/panels/bench_panels
void BM_ToolboxZeichnen(benchmark::State& st)
{
    const int n = static_cast<int>(st.range(0));
    QTemporaryDir ordner;
    const std::vector<QImage> bilder = baueToolbox(ordner.path(), n);
    constexpr int SchirmB = 230;
    constexpr int SchirmH = 400;
    QImage bildschirm(SchirmB, SchirmH, QImage::Format_RGB32);
    panels::ToolboxZellen gitter;
    gitter.resize(SchirmB, panels::state().toolbox.kanvasHoehe);
    const int zelleB = library::toolZellenBreite();
    const int zelleH = library::toolZellenHoehe();
    std::vector<QImage> zellen(static_cast<size_t>(n) + 1);
    int gemalt = 0;
    const auto unser = [&] {
        panels::machToolbar(0);
        gitter.render(&bildschirm, QPoint(), QRegion(0, 0, SchirmB, SchirmH));
    };
    const auto boden = [&] {
        QPainter p(&bildschirm);
        gemalt = 0;
        const QRect schirm(0, 0, SchirmB, SchirmH);
        for (int k = 1; k <= n; ++k) {
            const ToolRef& r = library::state().ToolMap[static_cast<size_t>(k)];
            if (!schirm.intersects(QRect(QPoint(r.X, r.Y), QSize(zelleB, zelleH))))
                continue;
            QImage& zelle = zellen[static_cast<size_t>(k)];
            if (zelle.size() != QSize(zelleB, zelleH))
                zelle = QImage(zelleB, zelleH, QImage::Format_RGB32);
            const QImage& bild = bilder[static_cast<size_t>((k - 1) % Bilder)];
            {
                QPainter z(&zelle);
                z.setRenderHint(QPainter::SmoothPixmapTransform, true);
                z.drawImage(library::toolBildRechteck(bild.width(), bild.height()), bild);
            }
            p.drawImage(QPoint(r.X, r.Y), zelle);
            ++gemalt;
        }
    };
    bench::vergleiche(st, unser, boden);
    st.counters["Zellen_auf_Schirm"] = gemalt;
}
BENCHMARK(BM_ToolboxZeichnen)->Arg(2000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
