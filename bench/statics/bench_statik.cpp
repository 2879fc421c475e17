#include "Dachbau.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "editing/EditingState.h"
#include "mounting/Schnittlauf.h"
#include "platform/TextFile.h"
#include "project/ProjectState.h"
#include "statics/Statik.h"
#include "statics/StaticsState.h"
#include "statics/Windzonen.h"
#include "Vergleich.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "Quellordner.h"

// The statics of one group of 500 or 1 000 modules on a gable roof (table, zones, load areas,
// forces, combinations, hooks, factors, the result file and the load areas on layer 9), next to
// its floor measured in the same run: one plain pass that tests every module against every load
// area and sums the overlaps, and the one write any run must make, the result file's bytes
// saved atomically and synced (prepared beforehand, so no number is formatted). The counters
// give both times and their ratio (aim: 20 at most, not growing faster than the floor), and
// beside them the pass alone ("Durchlauf_ms") and our ratio to it.
namespace {

// 50 modules to a row, one hook per module; the roof holds 1 000 modules' worth of rows.
void dachMitGruppe(int module, const QString& datenOrdner)
{
    core::resetState();
    editing::resetState();
    drawing::resetState();
    statics::resetState();
    drawing::fuelleLayerTabellen();
    drawing::state().dienste.prot = [](const QString&) {};
    core::einstellungen().NetzWerkPfad = datenOrdner;
    project::state().projekt.Projektnummer = 1;
    project::state().projekt.KWZ = QStringLiteral("2");
    project::state().projekt.KSLZ = QStringLiteral("2");
    project::state().projekt.GelaendeKategorie = QStringLiteral("0");
    project::state().projekt.KMHoehe = 300;
    project::Dach& dach = project::state().dach;
    dach.DachNummer = 1;
    dach.DachArt = QStringLiteral("Sattel");
    dach.VariablenTyp = QStringLiteral("Grad");
    dach.Dachwinkel = 35;
    dach.GebaeudeHoehe = 8000;
    dach.DachXmm = 54000;
    dach.DachYmm = 36000;
    auto& c = core::state();
    Bauteil flaeche;
    flaeche.Id = QStringLiteral("Lastflaeche");
    flaeche.Bildname = QStringLiteral("lastflaeche");
    flaeche.Layer = 9;
    c.ToolBauteile.push_back(flaeche);
    c.AnzahlToolBauteile = 1;
    for (int i = 0; i < module; ++i) {
        Bauteil m;
        m.Id = QStringLiteral("Modul370");
        m.Layer = 8;
        m.MontageNummer = 1;
        m.PosX = 500 + (i % 50) * 1050;
        m.PosY = 500 + (i / 50) * 1750;
        m.Istbreite = 1000;
        m.Isthoehe = 1700;
        m.Gewicht = 20000;
        m.Rechteck = {m.PosX, m.PosY, m.PosX + m.Istbreite, m.PosY + m.Isthoehe};
        c.Bauteile.push_back(m);
        c.Bauteile.push_back(bench::hakenUnter(m, 1));
    }
    c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
    c.pBauteilMax = c.AnzahlBauteile;
}

void BM_StatikGiebeldach(benchmark::State& st)
{
    const int module = static_cast<int>(st.range(0));
    QTemporaryDir ordner;
    const QString daten = ordner.path() + QLatin1Char('/');
    QDir().mkpath(daten + QStringLiteral("settings"));
    QDir().mkpath(daten + QStringLiteral("projekte/pro1/dach1"));
    QFile::copy(testsupport::quellPfad("/data/settings/dach_sattel.par"),
                daten + QStringLiteral("settings/dach_sattel.par"));
    // The floor needs the load areas of this roof; one computation lays them out.
    dachMitGruppe(module, daten);
    statics::machStatik(1);
    const std::vector<statics::Lastzone> flaechen = statics::state().Lastflaechen;
    const int32_t nFlaechen = statics::state().AnzahlLastflaechen;
    QByteArray datei;
    if (!platform::readFileBytes(statics::statikDateiPfad(1), datei) || datei.isEmpty()) {
        st.SkipWithError("keine Statikdatei");
        return;
    }
    const QString bodenPfad = daten + QStringLiteral("projekte/pro1/dach1/boden.txt");
    double summe = 0;
    double durchlauf = 0;
    bench::vergleiche(
        st,
        [] { statics::machStatik(1); },
        [&] {
            const double anfang = bench::sekunden(CLOCK_THREAD_CPUTIME_ID);
            const auto& b = core::state().Bauteile;
            for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i) {
                if (b[static_cast<size_t>(i)].Layer != 8)
                    continue;
                const RECTL& r = b[static_cast<size_t>(i)].Rechteck;
                for (int32_t k = 1; k <= nFlaechen; ++k) {
                    const RECTL& f = flaechen[static_cast<size_t>(k)].Rechteck;
                    if (mounting::ueberlappen(r, f))
                        summe += static_cast<double>(std::min(r.Right, f.Right) - std::max(r.Left, f.Left)) *
                                 (std::min(r.Bottom, f.Bottom) - std::max(r.Top, f.Top));
                }
            }
            benchmark::DoNotOptimize(summe);
            durchlauf += bench::sekunden(CLOCK_THREAD_CPUTIME_ID) - anfang;
            if (!platform::writeFileAtomic(bodenPfad, datei))
                st.SkipWithError("Datei des Bodens nicht geschrieben");
        },
        [&] { dachMitGruppe(module, daten); });
    const double n = static_cast<double>(st.iterations());
    if (n > 0 && durchlauf > 0) {
        st.counters["Durchlauf_ms"] = 1000.0 * durchlauf / n;
        st.counters["Faktor_gegen_Durchlauf"] = st.counters["Faktor"] * st.counters["Boden_ms"] / st.counters["Durchlauf_ms"];
    }
    st.counters["Dateibytes"] = static_cast<double>(datei.size());
    st.counters["Module"] = module;
    st.counters["Lastflaechen"] = nFlaechen;
    core::resetProtokoll();
}
BENCHMARK(BM_StatikGiebeldach)->Arg(500)->Arg(1000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
