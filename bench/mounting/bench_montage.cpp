#include "Dachbau.h"
#include "Montagebank.h"
#include "Gruppenboden.h"
#include "Vergleich.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "mounting/MountingState.h"
#include "mounting/Schnittlauf.h"
#include "mounting/Schrittfolge.h"
#include "project/ProjectState.h"
#include <benchmark/benchmark.h>
#include <vector>

// The step pipeline of one group: spalten x 20 portrait modules (50 x 20 = 1 000, 125 x 20 =
// 2 500, 250 x 20 = 5 000) on a tiled rafter roof with a rafter every 800 mm, so that the
// rafters grow with the roof's width as on a real roof; type 1, variant "A": rail heights,
// rails across, the cuts, rails along the rafters, hooks, clamps and screws. The floor,
// measured in the same run, is linear in the group: each module tested against the rafters
// it crosses, plus appending as many part records as the run made. A ratio that stays the
// same across the three sizes means the run grows no faster than the group; "us_je_Modul"
// shows the same from our time alone.
namespace {

constexpr int32_t MontageGruppe = 1;
constexpr int32_t SparrenAbstand = 800;

void BM_MontageEinerGruppe(benchmark::State& st)
{
    core::resetState();
    drawing::resetState();
    project::resetState();
    editing::resetState();
    mounting::resetState();
    mounting::installiereMontageDienste();
    bench::Modulfeld feld;
    feld.spalten = static_cast<int32_t>(st.range(0));
    project::Dach& dach = project::state().dach;
    dach.DachXmm = feld.breite();
    dach.DachYmm = feld.hoehe();
    dach.Pfetten = 0;
    dach.Eindeckungsart = 0;
    bench::richteMontageEin();

    std::vector<Bauteil> vorlage(1);
    const int32_t sparren = (feld.breite() - 200) / SparrenAbstand + 1;
    for (int32_t k = 0; k < sparren; ++k) {
        vorlage.push_back(bench::bauteilAuf(layer::L_SPARREN, 100 + k * SparrenAbstand, 0, 80, feld.hoehe()));
        vorlage.back().Kategorie = QStringLiteral("R1SPARREN");
    }
    bench::legeModule(vorlage, feld, MontageGruppe);
    for (Bauteil& b : vorlage)
        if (b.Layer == layer::L_MODUL) {
            b.Selektiert = 1;
            b.Kategorie = QStringLiteral("R1MODULE");
        }

    int64_t treffer = 0;
    int32_t teile = 0;
    int32_t fehler = 0;
    const auto montiere = [&] {
        mounting::state().aktMontageNummer = MontageGruppe;
        mounting::state().aktMontageTyp = 1;
        mounting::montageSchritte(mounting::Montagelauf{MontageGruppe, 1, 0});
        teile = core::state().AnzahlBauteile - static_cast<int32_t>(vorlage.size() - 1);
        fehler = 0;
        for (const QString& z : core::protokoll().zeilen())
            fehler += z.contains(QLatin1String("F:")) ? 1 : 0;
    };
    // One run ahead gives the number of parts the floor appends.
    bench::legeDachOhneUndo(vorlage);
    core::resetProtokoll();
    montiere();
    const int32_t teileDesLaufs = teile;
    const Bauteil teil = core::state().ToolBauteile[1];
    std::vector<Bauteil> angehaengt;
    bench::vergleiche(
        st, montiere,
        [&] {
            treffer += bench::modulKreuzungenUndTeile(MontageGruppe, layer::L_SPARREN, teil, teileDesLaufs, angehaengt);
            benchmark::DoNotOptimize(treffer);
        },
        [&] {
            bench::legeDachOhneUndo(vorlage);
            core::resetProtokoll();
        });
    st.counters["Module"] = feld.spalten * feld.zeilen;
    st.counters["Sparren"] = sparren;
    st.counters["Teile"] = teile;
    // Our time per iteration is the floor's times our ratio.
    if (st.counters.count("Faktor") != 0)
        st.counters["us_je_Modul"] = 1000.0 * st.counters["Boden_ms"].value * st.counters["Faktor"].value /
                                     (feld.spalten * feld.zeilen);
    // Protocol lines of failed statements in the last run: 0 when the roof mounts cleanly.
    st.counters["Fehler"] = fehler;
    core::resetProtokoll();
    core::resetState();
    editing::resetState();
    mounting::resetState();
}
BENCHMARK(BM_MontageEinerGruppe)->Arg(50)->Arg(125)->Arg(250)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
