#include "Dachbau.h"
#include "Vergleich.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "editing/EditingState.h"
#include "editing/Sperrliste.h"
#include "editing/Verteilen.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>

// The module distribution of a 1000 x 1700 mm module over a roof of 100 x 50 m with 40
// blocking areas, next to its floor measured in the same run: a plain pass that generates the
// candidate rectangles of every phase (the module's grid shifted by the phase's offsets, over
// the whole roof) and intersects each with the final blocking list until one overlaps. The
// counters give the time per tested place of each and their ratio "FaktorProPlatz" (aim: 3 at
// most). The desk images are left out of both (no desk): the walk and the test are measured.
namespace {

constexpr int32_t Breite = 100000;
constexpr int32_t Hoehe = 50000;
constexpr int32_t ModulB = 1000;
constexpr int32_t ModulH = 1700;
constexpr int32_t LuftX = 20;
constexpr int32_t LuftY = 30;

int64_t& getestet()
{
    static int64_t n = 0;
    return n;
}

void bauDach()
{
    core::resetState();
    editing::resetState();
    drawing::resetState();
    drawing::fuelleLayerTabellen();
    auto& d = drawing::state().dienste;
    d.zeigbauteil = [](int32_t, int, int) {};
    d.bildNachVorn = [](int32_t) {};
    d.versteckeBild = [](int32_t) {};
    d.prot = [](const QString&) {};
    // The run's end line gives its number of tested places.
    editing::state().dienste.prot = [](const QString& z) {
        static const QString kopf = QStringLiteral("Verteilen: Getestete Teile ");
        if (z.startsWith(kopf))
            getestet() = z.mid(kopf.size()).trimmed().section(QLatin1Char(' '), 0, 0).toLongLong();
    };
    editing::state().dienste.ereignisseAbarbeiten = [] {};
    drawing::state().ansicht.DachBreite = Breite;
    drawing::state().ansicht.DachHoehe = Hoehe;
    core::einstellungen().ModulLuftX = LuftX;
    core::einstellungen().ModulLuftY = LuftY;
    // 40 blocking areas of 1.5 to 4 m on a scattered grid (skylights, chimneys, vents), then
    // the module.
    std::vector<Bauteil> dach(1);
    for (int i = 0; i < 40; ++i) {
        const int32_t x = 4000 + (i % 8) * 12000 + (i * 1373) % 3000;
        const int32_t y = 3000 + (i / 8) * 9500 + (i * 2711) % 2500;
        dach.push_back(bench::bauteilAuf(layer::L_SPERR, x, y, 1500 + (i * 389) % 2500, 1500 + (i * 577) % 2500, 2));
    }
    dach.push_back(bench::bauteilAuf(layer::L_MODUL, 40000, 20000, ModulB, ModulH));
    bench::legeDach(dach);
    auto& c = core::state();
    for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
        c.Bauteile[static_cast<size_t>(i)].Nummer = i;
        drawing::loadpbauteil(i);
    }
    editing::state().AktBauteilNr = c.AnzahlBauteile;
}

// The candidates of every phase: the grid through the module's place shifted by the phase's
// offsets, over the roof.
std::vector<RECTL> bodenKandidaten()
{
    std::vector<RECTL> k;
    const int32_t stepX = 50;   // 1000 / 25 raised to 50
    const int32_t stepY = 68;   // 1700 / 25
    for (int32_t offY = 0; offY <= ModulH; offY += stepY)
        for (int32_t offX = 0; offX <= ModulB; offX += stepX) {
            const int32_t x0 = (40000 + offX) % (ModulB + LuftX);
            const int32_t y0 = (20000 + offY) % (ModulH + LuftY);
            for (int32_t y = y0; y + ModulH <= Hoehe; y += ModulH + LuftY)
                for (int32_t x = x0; x + ModulB <= Breite; x += ModulB + LuftX)
                    k.push_back(RECTL{x, y, x + ModulB, y + ModulH});
        }
    return k;
}

void BM_VerteilenGegenSchnitte(benchmark::State& st)
{
    // One run ahead gives the final blocking list of the floor.
    bauDach();
    editing::m_bauteil_maxverteilen_Click();
    editing::machASperr(editing::state().AktBauteilNr, 0, 0);
    editing::ImproveAsperr();
    std::vector<RECTL> liste;
    {
        const editing::SperrListe& l = editing::state().Sperrliste;
        for (int32_t p = 1; p <= l.SperrAnzahl; ++p)
            liste.push_back(l.SperrRect[static_cast<size_t>(p)]);
    }
    const int32_t module = core::state().AnzahlBauteile - 41;
    const std::vector<RECTL> kandidaten = bodenKandidaten();
    const int64_t tests = getestet();
    int64_t treffer = 0;
    bench::vergleiche(
        st,
        [&] { editing::m_bauteil_maxverteilen_Click(); },
        [&] {
            for (const RECTL& r : kandidaten)
                for (const RECTL& s : liste)
                    if (std::max(r.Left, s.Left) < std::min(r.Right, s.Right)
                        && std::max(r.Top, s.Top) < std::min(r.Bottom, s.Bottom)) {
                        ++treffer;
                        break;
                    }
        },
        [&] { bauDach(); });
    benchmark::DoNotOptimize(treffer);
    st.counters["Module"] = module;
    st.counters["Plaetze"] = static_cast<double>(tests);
    st.counters["Boden_Plaetze"] = static_cast<double>(kandidaten.size());
    st.counters["Liste"] = static_cast<double>(liste.size());
    if (tests > 0 && st.counters.count("Faktor"))
        st.counters["FaktorProPlatz"] =
            st.counters["Faktor"] * static_cast<double>(kandidaten.size()) / static_cast<double>(tests);
}

} // namespace

BENCHMARK(BM_VerteilenGegenSchnitte)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
