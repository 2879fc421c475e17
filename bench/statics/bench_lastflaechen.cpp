#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Anhaengen.h"
#include "editing/EditingState.h"
#include "project/ProjectState.h"
#include "statics/Lastflaechenanzeige.h"
#include "statics/StaticsState.h"
#include "statics/WindzonenWalm.h"
#include "Desk.h"
#include "QtMain.h"
#include "Vergleich.h"
#include <benchmark/benchmark.h>

// Placing the load areas of a hip roof (333 areas) on a roof that already holds 20 000
// components, next to its floor measured in the same run: appending as many plain components of
// the same rectangles through neuesBauteilAusb2 on the same roof. Each side starts from a freshly built roof; the
// counters give the time of each and their ratio (aim: 2 at most).
namespace {

constexpr int Vorhanden = 20000;

Bauteil modul(int i) { return bench::reihenModul(i); }

// A roof of 12 000 x 5 000 mm, hip with a ridge of 4 000 at 40°, holding 20 000 modules with
// their images, and a library whose first component on layer 9 is the load area.
void dachMitBauteilen()
{
    bench::frischerDesk(QSize(100, 100), QImage::Format_ARGB32, QColor(150, 190, 250, 80));
    project::Dach& dach = project::state().dach;
    dach.DachArt = QStringLiteral("Walm");
    dach.DachXmm = 12000;
    dach.DachYmm = 5000;
    dach.Firstbreite = 4000;
    dach.Dachwinkel = 40;
    dach.GebaeudeHoehe = 6000;
    auto& c = core::state();
    Bauteil flaeche;
    flaeche.Id = QStringLiteral("Lastflaeche");
    flaeche.Bildname = QStringLiteral("lastflaeche");
    flaeche.Layer = 9;
    c.ToolBauteile.push_back(modul(0));
    c.ToolBauteile.push_back(flaeche);
    c.AnzahlToolBauteile = 2;
    for (int i = 1; i <= Vorhanden; ++i)
        c.Bauteile.push_back(modul(i));
    c.AnzahlBauteile = Vorhanden;
    c.pBauteilMax = Vorhanden;
    for (int i = 1; i <= Vorhanden; ++i)
        drawing::loadpbauteil(i);
}

void BM_ZeigeLastflaechenWalm(benchmark::State& st)
{
    statics::resetState();
    dachMitBauteilen();
    statics::machLastflaechenWalm();
    const int n = statics::state().AnzahlLastflaechen;
    // Each side on a freshly built roof; the order alternates, so neither profits from what
    // the other left warm.
    auto bodenLauf = [n] {
        dachMitBauteilen();
        drawing::DeskSzene szene;
        const double a = bench::sekunden(CLOCK_THREAD_CPUTIME_ID);
        // The floor: the same rectangles, b2 filled once and only its place and size changed.
        auto& c = core::state();
        c.b2 = c.ToolBauteile[2];
        for (int i = 1; i <= n; ++i) {
            const RECTL& r = statics::state().Lastflaechen[static_cast<size_t>(i)].Rechteck;
            c.b2.PosX = r.Left;
            c.b2.PosY = r.Top;
            c.b2.Istbreite = r.Right - r.Left;
            c.b2.Isthoehe = r.Bottom - r.Top;
            editing::neuesBauteilAusb2(1);
        }
        return bench::sekunden(CLOCK_THREAD_CPUTIME_ID) - a;
    };
    auto unserLauf = [] {
        dachMitBauteilen();
        drawing::DeskSzene szene;
        const double a = bench::sekunden(CLOCK_THREAD_CPUTIME_ID);
        statics::zeigeLastflaechen();
        return bench::sekunden(CLOCK_THREAD_CPUTIME_ID) - a;
    };
    double unsere = 0;
    double boden = 0;
    int runde = 0;
    for (auto _ : st) {
        double u = 0;
        if (runde++ % 2 == 0) {
            boden += bodenLauf();
            u = unserLauf();
        } else {
            u = unserLauf();
            boden += bodenLauf();
        }
        unsere += u;
        st.SetIterationTime(u);
    }
    const double it = static_cast<double>(st.iterations());
    st.counters["Flaechen"] = n;
    st.counters["Unsere_ms"] = 1000.0 * unsere / it;
    st.counters["Boden_ms"] = 1000.0 * boden / it;
    st.counters["Faktor"] = unsere / boden;
    core::resetProtokoll();
}
BENCHMARK(BM_ZeigeLastflaechenWalm)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
