#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include "Stuecklistenspalten.h"
#include "Vergleich.h"
#include <QHash>
#include <benchmark/benchmark.h>

// The bill of materials of a roof of 20 000 components (modules of two kinds, rails on both
// rail layers, hooks, clamps with a part set of screws, windows), next to its floor measured in
// the same run: one plain pass that counts the live components per bill identifier in a hash
// map, the six identifiers the list groups by (each component has an Id of its own, which
// would make the floor hash 20 000 keys the list never groups by). The counters give both
// times and their ratio (aim: within 10).
namespace {

void dach(int n)
{
    core::resetState();
    reports::resetState();
    auto& c = core::state();
    Bauteil schraube;
    schraube.Id = QStringLiteral("Hammerschraube");
    schraube.StuecklistenId = schraube.Id;
    schraube.Layer = layer::L_MONT4;
    schraube.Istbreite = 10;
    schraube.Isthoehe = 60;
    schraube.Gewicht = 30;
    schraube.Anzahl = 1;
    c.ToolBauteile.push_back(schraube);
    c.AnzahlToolBauteile = 1;
    c.Bauteile.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        Bauteil b;
        b.Anzahl = 1;
        b.Istbreite = 1038;
        b.Isthoehe = 1755;
        b.Bildname = QStringLiteral("modul");
        switch (i % 10) {
        case 0: case 1: case 2: case 3:
            b.Id = QStringLiteral("Modul370@%1").arg(i);
            b.Layer = layer::L_MODUL;
            b.Gewicht = 20100;
            b.Leistung = 370;
            b.Dicke = 35;
            if (i % 20 == 2)
                std::swap(b.Istbreite, b.Isthoehe);
            break;
        case 4:
            b.Id = QStringLiteral("Modul400@%1").arg(i);
            b.Layer = layer::L_MODUL;
            b.Leistung = 400;
            break;
        case 5: case 6:
            b.Id = QStringLiteral("Schiene40@%1").arg(i);
            b.Layer = i % 10 == 5 ? layer::L_MONT1 : layer::L_MONT2;
            b.Istbreite = 2000 + (i % 4000);
            b.Isthoehe = 40;
            b.Gewicht = 1200;
            break;
        case 7:
            b.Id = QStringLiteral("Ziegelhaken@%1").arg(i);
            b.Layer = layer::L_MONT0;
            b.Variante = QStringLiteral("A");
            b.Istbreite = 60;
            b.Isthoehe = 180;
            break;
        case 8:
            b.Id = QStringLiteral("Mittelklemme@%1").arg(i);
            b.Layer = layer::L_MONT3;
            b.Istbreite = 40;
            b.Isthoehe = 50;
            b.Teilsets = {ToolRef{}, ToolRef{QStringLiteral("Hammerschraube"), 2, 0, 0}};
            b.Teilsetz = 1;
            break;
        default:
            b.Id = QStringLiteral("Fenster@%1").arg(i);
            b.Layer = layer::L_SPERR;
            b.Istbreite = 500 + i % 7;
            break;
        }
        b.StuecklistenId = b.Id.section(QLatin1Char('@'), 0, 0);
        c.Bauteile.push_back(std::move(b));
    }
    c.AnzahlBauteile = n;
}

void BM_Stueckliste(benchmark::State& st)
{
    const int n = static_cast<int>(st.range(0));
    dach(n);
    reports::Druckliste liste;
    reports::TextIdListe ids;
    bench::zehnSpalten(liste, ids);
    int64_t gezaehlt = 0;
    int32_t kennungen = 0;
    bench::vergleiche(
        st, [&] { reports::machStueckliste(liste, ids); },
        [&] {
            QHash<QString, int32_t> jeId;
            const auto& c = core::state();
            for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
                const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
                if (b.Loeschflag == 0)
                    jeId[b.StuecklistenId] += b.Anzahl;
            }
            gezaehlt += jeId.size();
            kennungen = static_cast<int32_t>(jeId.size());
        },
        [] {});
    benchmark::DoNotOptimize(gezaehlt);
    st.counters["Zeilen"] = liste.AnzahlZeilen;
    st.counters["Kennungen"] = kennungen;
}

} // namespace

BENCHMARK(BM_Stueckliste)->Arg(20000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
