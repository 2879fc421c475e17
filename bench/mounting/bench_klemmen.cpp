#include "Dachbau.h"
#include "Gruppenboden.h"
#include "Vergleich.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "mounting/Klemmen.h"
#include "mounting/Schnittlauf.h"
#include "project/ProjectState.h"
#include <benchmark/benchmark.h>
#include <vector>

// The clamps of one group of 500 modules (25 x 20 portrait modules, 20 mm apart, two rails
// across each row: 40 rails, about 1 000 clamps). The floor, measured in the same run, is
// linear in the group and appends what the step appends: each module tested against the
// group's rails it crosses (binary search in the rails by their top edge), then as many part
// records appended as the step placed clamps. Aim: within 3 times the floor.
namespace {

constexpr int32_t Gruppe = 1;

Bauteil klemme(const char* id)
{
    Bauteil k = bench::bauteilAuf(layer::L_MONT3, 0, 0, 40, 40);
    k.Id = QString::fromLatin1(id);
    k.Kategorie = QStringLiteral("KLEMME");
    return k;
}

void BM_KlemmenEinerGruppe(benchmark::State& st)
{
    core::resetState();
    drawing::resetState();
    project::resetState();
    editing::resetState();
    const bench::Modulfeld feld;
    project::state().dach.DachXmm = feld.breite();
    project::state().dach.DachYmm = feld.hoehe();
    core::state().ToolBauteile = {Bauteil(), klemme("HutKlemmGS"), klemme("HutKlemmS")};
    std::vector<Bauteil> vorlage(1);
    bench::legeModule(vorlage, feld, Gruppe);
    bench::legeQuerschienen(vorlage, feld, 100, feld.breite() - 200, Gruppe);
    int64_t treffer = 0;
    int32_t geklemmt = 0;
    const auto klemme = [&] {
        const int32_t vorher = core::state().AnzahlBauteile;
        mounting::mont10_setzKlemmBauteilanSchnittLayerLayer(layer::L_MODUL, layer::L_MONT2, 1, 2, 1, Gruppe, 0);
        geklemmt = core::state().AnzahlBauteile - vorher;
    };
    // One run ahead gives the number of clamps the floor appends.
    bench::legeDachOhneUndo(vorlage);
    klemme();
    const int32_t klemmenDesLaufs = geklemmt;
    const Bauteil teil = core::state().ToolBauteile[1];
    std::vector<Bauteil> angehaengt;
    bench::vergleiche(
        st, klemme,
        [&] {
            treffer += bench::modulKreuzungenUndTeile(Gruppe, layer::L_MONT2, teil, klemmenDesLaufs, angehaengt,
                                                      true, true);
            benchmark::DoNotOptimize(treffer);
        },
        [&] { bench::legeDachOhneUndo(vorlage); });
    st.counters["Klemmen"] = geklemmt;
    st.counters["Module"] = feld.spalten * feld.zeilen;
    core::resetProtokoll();
    core::resetState();
    editing::resetState();
}
BENCHMARK(BM_KlemmenEinerGruppe)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
