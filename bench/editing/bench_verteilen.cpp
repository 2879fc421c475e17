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

// The module distribution of a 1000 x 1700 mm module over roofs of 50, 100 and 200 x 50 m,
// with 20, 40 and 80 blocking areas (the same density), next to a floor measured in the same
// run that is linear in the places: the candidate rectangles of every phase (the module's grid
// shifted by the phase's offsets, over the whole roof), each intersected with the blocking
// areas of its own 12 m band only. The counters give the time per tested place of each
// ("us_pro_Platz", "Boden_us_pro_Platz") and their ratio "FaktorProPlatz"; across the three
// roofs the time per place should stay the same. The desk images are left out of both (no
// desk): the walk and the test are measured.
namespace {

constexpr int32_t Hoehe = 50000;
constexpr int32_t ModulB = 1000;
constexpr int32_t ModulH = 1700;
constexpr int32_t LuftX = 20;
constexpr int32_t LuftY = 30;
constexpr int32_t Band = 12000;

int64_t& getestet()
{
    static int64_t n = 0;
    return n;
}

int32_t modulX(int32_t breite) { return breite * 2 / 5; }

void bauDach(int32_t breite)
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
    drawing::state().ansicht.DachBreite = breite;
    drawing::state().ansicht.DachHoehe = Hoehe;
    core::einstellungen().ModulLuftX = LuftX;
    core::einstellungen().ModulLuftY = LuftY;
    // Blocking areas of 1.5 to 4 m on a scattered grid (skylights, chimneys, vents), 8 per
    // 100 m in each of 5 rows, then the module.
    std::vector<Bauteil> dach(1);
    const int spalten = static_cast<int>(8 * static_cast<int64_t>(breite) / 100000);
    for (int i = 0; i < spalten * 5; ++i) {
        const int32_t x = 4000 + (i % spalten) * 12000 + (i * 1373) % 3000;
        const int32_t y = 3000 + (i / spalten) * 9500 + (i * 2711) % 2500;
        dach.push_back(bench::bauteilAuf(layer::L_SPERR, x, y, 1500 + (i * 389) % 2500, 1500 + (i * 577) % 2500, 2));
    }
    dach.push_back(bench::bauteilAuf(layer::L_MODUL, modulX(breite), 20000, ModulB, ModulH));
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
std::vector<RECTL> bodenKandidaten(int32_t breite)
{
    std::vector<RECTL> k;
    const int32_t stepX = 50;   // 1000 / 25 raised to 50
    const int32_t stepY = 68;   // 1700 / 25
    for (int32_t offY = 0; offY <= ModulH; offY += stepY)
        for (int32_t offX = 0; offX <= ModulB; offX += stepX) {
            const int32_t x0 = (modulX(breite) + offX) % (ModulB + LuftX);
            const int32_t y0 = (20000 + offY) % (ModulH + LuftY);
            for (int32_t y = y0; y + ModulH <= Hoehe; y += ModulH + LuftY)
                for (int32_t x = x0; x + ModulB <= breite; x += ModulB + LuftX)
                    k.push_back(RECTL{x, y, x + ModulB, y + ModulH});
        }
    return k;
}

void BM_VerteilenProPlatz(benchmark::State& st)
{
    const int32_t breite = static_cast<int32_t>(st.range(0)) * 1000;
    // The blocking areas by the 12 m band they reach into.
    bauDach(breite);
    std::vector<std::vector<RECTL>> baender(static_cast<size_t>(breite / Band + 2));
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i) {
        const Bauteil& b = core::state().Bauteile[static_cast<size_t>(i)];
        if (b.Layer != layer::L_SPERR)
            continue;
        for (int32_t band = b.Rechteck.Left / Band; band <= (b.Rechteck.Right - 1) / Band; ++band)
            baender[static_cast<size_t>(band)].push_back(b.Rechteck);
    }
    const std::vector<RECTL> kandidaten = bodenKandidaten(breite);
    int64_t treffer = 0;
    int32_t module = 0;
    int32_t liste = 0;
    bench::vergleiche(
        st,
        [&] {
            editing::m_bauteil_maxverteilen_Click();
            module = core::state().AnzahlBauteile;
            liste = editing::state().Sperrliste.SperrAnzahl;
        },
        [&] {
            for (const RECTL& r : kandidaten)
                for (int32_t band = r.Left / Band; band <= (r.Right - 1) / Band; ++band)
                    for (const RECTL& s : baender[static_cast<size_t>(band)])
                        if (std::max(r.Left, s.Left) < std::min(r.Right, s.Right)
                            && std::max(r.Top, s.Top) < std::min(r.Bottom, s.Bottom)) {
                            ++treffer;
                            break;
                        }
        },
        [&] { bauDach(breite); });
    benchmark::DoNotOptimize(treffer);
    const int64_t tests = getestet();
    st.counters["Module"] = module - static_cast<int32_t>(5 * 8 * static_cast<int64_t>(breite) / 100000) - 1;
    st.counters["Plaetze"] = static_cast<double>(tests);
    st.counters["Boden_Plaetze"] = static_cast<double>(kandidaten.size());
    st.counters["Liste"] = liste;
    if (tests > 0 && st.counters.count("Faktor")) {
        st.counters["us_pro_Platz"] = 1000.0 * st.counters["Boden_ms"] * st.counters["Faktor"] / static_cast<double>(tests);
        st.counters["Boden_us_pro_Platz"] = 1000.0 * st.counters["Boden_ms"] / static_cast<double>(kandidaten.size());
        st.counters["FaktorProPlatz"] =
            st.counters["Faktor"] * static_cast<double>(kandidaten.size()) / static_cast<double>(tests);
    }
}

} // namespace

BENCHMARK(BM_VerteilenProPlatz)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
