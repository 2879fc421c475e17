#include "core/CoreState.h"
#include "drawing/DrawingState.h"
#include "project/ProjectState.h"
#include "reports/DrawingSurface.h"
#include "reports/PlanState.h"
#include "reports/PlanZeichnung.h"
// The folder's one main (with the application object) comes from bench_vorlage.cpp.
#include "Vergleich.h"
#include <benchmark/benchmark.h>
#include <random>

// The component plan: a roof of 5 000 modules drawn onto the window's picture, and the text
// optimisation plus the writing of 500 and 5 000 overlapping texts, each next to its floor
// measured in the same run on the same surface: drawing the same texts plainly, each where it
// stands. Aim: 3 times the floor for 500 texts, 5 times for 5 000.
namespace {

// Texts of module labels on a crowded plan: rows of boxes that overlap their neighbours.
std::vector<reports::PlanBeschriftung> texte(int n)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> zitter(-40, 40);
    const int spalten = static_cast<int>(std::sqrt(n * 3.0));
    std::vector<reports::PlanBeschriftung> l(1);
    for (int i = 0; i < n; ++i) {
        const int x = 200 + (i % spalten) * 120 + zitter(rng), y = 200 + (i / spalten) * 90 + zitter(rng);
        l.push_back({QStringLiteral("M# %1").arg(i + 1), RECTL{x, y, x + 200, y + 120}, 0});
    }
    return l;
}

void einrichten()
{
    reports::resetPlan();
    reports::setzePlanFarben();
    auto& s = reports::plan().aktSetup;
    s.Zoom = 100;
    s.PrintFontSize = s.PrintFontSize2 = s.PrintFontSize3 = 6;
    s.PrintFontSize4 = s.PrintFontSize5 = s.PrintFontSize6 = 8;
    s.Textverteil = 1;
    for (auto& an : s.LayerAn)
        an = 1;
    s.Text[8] = QStringLiteral("M");
    s.ZeigNummer[8] = 1;
}

void BM_TexteOptimierenUndSchreiben(benchmark::State& st)
{
    einrichten();
    const int n = static_cast<int>(st.range(0));
    const auto vorlage = texte(n);
    reports::BildFlaeche bild(QSize(1600, 1130));
    std::vector<reports::PlanBeschriftung> boden, unser;
    reports::PlanZeichnung z(bild, reports::PlanZielBild);
    bench::vergleiche(
        st,
        [&] {
            z.Beschriftungen = vorlage;
            z.AnzahlBeschriftungen = n;
            z.AnzahlBauteilTexte = n;
            z.SW = 24000;
            z.Textrahmen = RECTL{-1000, -1000, 25000, 18000};
            reports::optimiereBeschriftungen(z.Beschriftungen, n, 120);
            reports::schreibeBeschriftungen(z);
        },
        [&] {
            for (int i = 1; i <= n; ++i) {
                const auto& b = vorlage[static_cast<size_t>(i)];
                bild.CurrentX = b.Rahmen.Left;
                bild.CurrentY = b.Rahmen.Top;
                bild.drawText(b.Text);
            }
        });
}
BENCHMARK(BM_TexteOptimierenUndSchreiben)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseManualTime();

// A roof of 5 000 modules with their numbers drawn whole; the floor draws their rectangles and
// texts plainly on the same picture.
void BM_Plan5000Module(benchmark::State& st)
{
    einrichten();
    core::resetState();
    project::state().dach.DachXmm = 120000;
    project::state().dach.DachYmm = 40000;
    drawing::state().ansicht.DachHoehe = 40000;
    auto& c = core::state();
    for (int i = 0; i < 5000; ++i) {
        Bauteil b;
        b.Layer = 8;
        b.PosX = 100 + (i % 100) * 1150;
        b.PosY = 100 + (i / 100) * 750;
        b.Istbreite = 1134;
        b.Isthoehe = 722;
        c.Bauteile.push_back(b);
    }
    c.AnzahlBauteile = 5000;
    reports::setzeGesamtFenster(reports::plan().abbildung, 120000, 40000, 1600.0f / 1130.0f);
    reports::BildFlaeche bild(QSize(1600, 1130));
    bench::vergleiche(
        st, [&] { reports::zeigbauteileblue(bild, reports::PlanZielBild, 0); },
        [&] {
            bild.clear();
            const auto& a = reports::plan().abbildung;
            for (int i = 1; i <= 5000; ++i) {
                const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
                RECTL r{b.PosX, b.PosY, b.PosX + b.Istbreite, b.PosY + b.Isthoehe}, p;
                reports::rectAufBild(r, p, a);
                bild.rectangle(p.Left, p.Top, p.Right, p.Bottom);
                bild.CurrentX = p.Left;
                bild.CurrentY = p.Top;
                bild.drawText(QStringLiteral("M# %1").arg(i));
            }
        });
}
BENCHMARK(BM_Plan5000Module)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
