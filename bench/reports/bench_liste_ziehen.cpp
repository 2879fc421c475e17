// A drag and a drop with a statics list open, at 20 000 modules in 1 and in 20 mounting groups,
// each group's statics computed so that the list holds every group's result; the third argument
// is the list's kind, 4 "Statikliste kurz" (the drop also with 3, "Statikliste mit
// Einzelmodulen", a row for every module). The moves come from a 20 ms timer as a drag's do, each
// moves a module and marks the roof changed; the heartbeat ticks on its own timer
// (app::Herzschlag, wired to the list viewer as in the program) and its statistics step tells the
// open list, whose statics rows read the verdict through the program's verdict source. Each iteration first runs the same moves with no list open: the floor, measured in
// the same run.
//
// BM_ListeZiehen, 50 moves: "Ziehen_ms" (the reported time) from the start to the 50th move
// handled with the list open, "Boden_ms" the same with no list, "Faktor" ours over the floor (aim:
// 1.2 at most). BM_ListeAblegen, one move (a drop): "Ablegen_bis_Liste_ms" (the reported time)
// from the start until the list is current again, the roof's rest before the rebuild included,
// so it has no floor to be compared with.
// Both: "Renderungen" the list's renderings from the first move until it is current again (aim:
// 1); "Luecke_ms" and "Luecke_CPU_ms" the longest stretch without a turn of the event loop over
// that time, by the wall clock and by the thread's processor time (aim: under 100 ms), with the
// floor's beside them ("Boden_Luecke_ms"); "Seiten" the list's pages.
#include "Vergleich.h"
#include "app/Herzschlag.h"
#include "app/ListenAnbindung.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "drawing/Uebersicht.h"
#include "editing/EditingState.h"
#include "editing/Undo.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/MountingState.h"
#include "Dachbau.h"
#include "Ereignisluecken.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "reports/Listenansicht.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/ui/ListenFenster.h"
#include "statics/Statik.h"
#include "statics/StatikAnzeige.h"
#include "statics/StaticsState.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <memory>
#include "Quellordner.h"

namespace {

constexpr int ZugAbstandMs = 20;
constexpr int ModuleJeZeile = 200;

// Lets the event loop run for ms milliseconds (what a window does between two commands).
void lassLaufen(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// A gable roof of `module` portrait modules, ModuleJeZeile to a row, in `gruppen` groups of whole
// rows, a hook with its capacity under each module, in project 1's roof 1 of a scratch data folder
// with the sample wind table and the statics list's template; every group's statics computed.
class ZiehDach {
public:
    ZiehDach(int module, int gruppen)
    {
        QDir::setCurrent(ordner_.path());
        platform::setUi(&ui_);
        core::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
        core::resetLangeArbeitDienste();
        drawing::resetState();
        drawing::fuelleLayerTabellen();
        drawing::state().dienste.prot = [](const QString&) {};
        project::resetState();
        editing::resetState();
        mounting::resetState();
        statics::resetState();
        reports::resetState();
        reports::installiereListenzeilen();

        const QString daten = ordner_.path() + QLatin1Char('/');
        core::einstellungen().NetzWerkPfad = daten;
        QDir().mkpath(daten + QStringLiteral("settings"));
        QDir().mkpath(daten + QStringLiteral("bauteile"));
        QDir().mkpath(daten + QStringLiteral("projekte/pro1/dach1"));
        QFile::copy(testsupport::quellPfad("/data/settings/dach_sattel.par"), daten + QStringLiteral("settings/dach_sattel.par"));
        QFile::copy(testsupport::quellPfad("/data/bauteile/statikliste1.dat"),
                    daten + QStringLiteral("bauteile/statikliste1.dat"));

        project::Projekt& p = project::state().projekt;
        p.Projektnummer = 1;
        p.KWZ = QStringLiteral("2");
        p.KSLZ = QStringLiteral("2");
        p.GelaendeKategorie = QStringLiteral("0");
        p.KMHoehe = 300;
        const int zeilen = (module + ModuleJeZeile - 1) / ModuleJeZeile;
        project::Dach& dach = project::state().dach;
        dach.DachNummer = 1;
        dach.Name = QStringLiteral("Halle");
        dach.DachArt = QStringLiteral("Sattel");
        dach.VariablenTyp = QStringLiteral("Grad");
        dach.Dachwinkel = 20;
        dach.GebaeudeHoehe = 12000;
        dach.DachXmm = 1000 + ModuleJeZeile * 1050;
        dach.DachYmm = 1000 + zeilen * 1750;

        core::State& c = core::state();
        Bauteil flaeche;
        flaeche.Id = QStringLiteral("Lastflaeche");
        flaeche.Bildname = QStringLiteral("lastflaeche");
        flaeche.Layer = 9;
        c.ToolBauteile.push_back(flaeche);
        c.AnzahlToolBauteile = 1;
        const int jeGruppe = (module + gruppen - 1) / gruppen;
        c.Bauteile.reserve(static_cast<size_t>(2 * module + 1));
        for (int i = 0; i < module; ++i) {
            Bauteil m;
            m.Id = QStringLiteral("Modul370@") + QString::number(i);
            m.Name = QStringLiteral("Modul 370 W");
            m.Layer = 8;
            m.MontageNummer = 1 + i / jeGruppe;
            m.PosX = 500 + (i % ModuleJeZeile) * 1050;
            m.PosY = 500 + (i / ModuleJeZeile) * 1750;
            m.Istbreite = 1000;
            m.Isthoehe = 1700;
            m.Gewicht = 20000;
            m.Anzahl = 1;
            m.Rechteck = {m.PosX, m.PosY, m.PosX + m.Istbreite, m.PosY + m.Isthoehe};
            c.Bauteile.push_back(m);
            Bauteil h = bench::hakenUnter(m, m.MontageNummer);
            h.Id = QStringLiteral("Ziegelhaken@") + QString::number(i);
            h.Name = QStringLiteral("Ziegelhaken");
            h.Anzahl = 1;
            c.Bauteile.push_back(h);
        }
        for (int32_t i = 1; i < static_cast<int32_t>(c.Bauteile.size()); ++i)
            c.Bauteile[static_cast<size_t>(i)].Nummer = i;
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        c.pBauteilMax = c.AnzahlBauteile;
        for (int32_t g = 1; g <= gruppen; ++g)
            statics::machStatik(g);
        editing::state().UndoListe.assign(1, editing::UndoEintrag());
        stand_ = c.Bauteile;
        anzahl_ = c.AnzahlBauteile;

        // The heartbeat's steps as the program installs them: the roof's overview and the
        // group's line at the statistics step, and the open list told.
        app::resetHerzschlagDienste();
        app::HerzschlagDienste& hd = app::herzschlagDienste();
        hd.Gesamtstatistik = [](int32_t) { benchmark::DoNotOptimize(drawing::uebersichtZeilen()); };
        hd.zeigGruppenInfo = [](int32_t) { return mounting::zeigGruppenInfo(); };
        hd.updateRegions = [] {};
        hd.releasePicnr = [] {};
        app::installiereListenFenster(haupt_);
        // The statics list reads the verdict as the program wires it: UNBESTIMMT once the roof
        // moved on since the run.
        reports::listenQuellen().statikUrteil = statics::zeilenMitUrteilJetzt;
    }
    ~ZiehDach()
    {
        delete reports::ListenFenster::offen();
        reports::listenQuellen() = {};
        app::resetHerzschlagDienste();
        core::resetState();
        core::resetProtokoll();
        editing::resetState();
        mounting::resetState();
        statics::resetState();
        reports::resetState();
        platform::setUi(nullptr);
        QDir::setCurrent(vorher_);
    }

    // The roof as built, before the moves of the last drag.
    void stelleWiederHer()
    {
        core::state().Bauteile = stand_;
        core::state().AnzahlBauteile = anzahl_;
        editing::state().UndoListe.assign(1, editing::UndoEintrag());
        project::state().dach.DirtyStatistik = 0;
    }

    // The list of the kind open and rendered, the window settled.
    reports::ListenFenster* oeffneListe(int art)
    {
        reports::listenAnsicht().ListenArt = static_cast<int16_t>(art);
        auto* f = new reports::ListenFenster(&haupt_);
        f->resize(1042, 788);
        f->show();
        f->reset();
        lassLaufen(300);
        return f;
    }

    // Moves the first module of the roof 10 mm to the right, as a drop of it does, and marks the
    // roof changed.
    static void zug()
    {
        const Bauteil& b = core::state().Bauteile[1];
        editing::verschiebeBauteilMitUndo(1, b.PosX + 10, b.PosY, b.Istbreite, b.Isthoehe);
        project::markiereDachGeaendert();
    }

private:
    QTemporaryDir ordner_;
    QString vorher_ = QDir::currentPath();
    bench::EreignisUi ui_;
    QWidget haupt_;
    std::vector<Bauteil> stand_;
    int32_t anzahl_ = 0;
};

struct Zugmessung {
    double ziehen = 0;   // ms from the start to the last move handled
    double fertig = 0;   // ms from the start until `fertig` held after the last move
    bench::Luecken stille;
};

// `zuege` moves, one every ZugAbstandMs, with the heartbeat on its timer, until `fertig` holds
// after the last.
void ziehe(int zuege, const std::function<bool()>& fertig, Zugmessung& m)
{
    app::HerzschlagFenster fenster;
    app::Herzschlag herz(fenster);
    QTimer herzTakt;
    herzTakt.setInterval(app::Herzschlag::IntervallMs);
    QObject::connect(&herzTakt, &QTimer::timeout, [&herz] { herz.tick(); });
    QEventLoop schleife;
    QElapsedTimer uhr;
    int getan = 0;
    QTimer zugTakt;
    zugTakt.setInterval(ZugAbstandMs);
    QObject::connect(&zugTakt, &QTimer::timeout, [&] {
        ZiehDach::zug();
        if (++getan == zuege) {
            m.ziehen = static_cast<double>(uhr.nsecsElapsed()) * 1e-6;
            zugTakt.stop();
        }
    });
    QTimer schau;
    schau.setInterval(5);
    QObject::connect(&schau, &QTimer::timeout, [&] {
        if (getan == zuege && fertig())
            schleife.quit();
    });
    uhr.start();
    m.stille.beginne();
    herzTakt.start();
    zugTakt.start();
    schau.start();
    schleife.exec();
    m.fertig = static_cast<double>(uhr.nsecsElapsed()) * 1e-6;
    m.stille.ende();
}

void listeMessen(benchmark::State& st, int zuege, bool nachAblage)
{
    const int module = static_cast<int>(st.range(0));
    const int gruppen = static_cast<int>(st.range(1));
    const int art = static_cast<int>(st.range(2));
    ZiehDach dach(module, gruppen);
    double summeUnser = 0, summeBoden = 0, boden = 0, bodenLuecke = 0;
    double luecke = 0, lueckeCpu = 0;
    int renderungen = 0, seiten = 0;
    for (auto _ : st) {
        // The floor: the same moves with no list open, until the heartbeat has taken the last.
        dach.stelleWiederHer();
        Zugmessung ohne;
        ziehe(zuege, [] { return project::state().dach.DirtyStatistik == 0; }, ohne);
        boden = nachAblage ? ohne.fertig : ohne.ziehen;
        bodenLuecke = std::max(bodenLuecke, ohne.stille.wand);

        dach.stelleWiederHer();
        reports::ListenFenster* f = dach.oeffneListe(art);
        seiten = f->seitenzahl();
        const int vorher = f->renderungen;
        Zugmessung mit;
        ziehe(zuege,
              [f, vorher] {
                  return project::state().dach.DirtyStatistik == 0 && !f->veraltet() && f->renderungen > vorher;
              },
              mit);
        renderungen = std::max(renderungen, f->renderungen - vorher);
        luecke = std::max(luecke, mit.stille.wand);
        lueckeCpu = std::max(lueckeCpu, mit.stille.faden);
        delete f;
        const double unser = nachAblage ? mit.fertig : mit.ziehen;
        summeUnser += unser;
        summeBoden += boden;
        st.SetIterationTime(unser / 1000.0);
    }
    const double n = static_cast<double>(st.iterations());
    if (nachAblage) {
        st.counters["Ablegen_bis_Liste_ms"] = summeUnser / n;
    } else {
        st.counters["Ziehen_ms"] = summeUnser / n;
        st.counters["Boden_ms"] = summeBoden / n;
        st.counters["Faktor"] = summeBoden > 0 ? summeUnser / summeBoden : 0.0;
    }
    st.counters["Renderungen"] = renderungen;
    st.counters["Luecke_ms"] = luecke;
    st.counters["Luecke_CPU_ms"] = lueckeCpu;
    st.counters["Boden_Luecke_ms"] = bodenLuecke;
    st.counters["Seiten"] = seiten;
    st.counters["Module"] = module;
    st.counters["Gruppen"] = gruppen;
    st.counters["Listenart"] = art;
}

void BM_ListeZiehen(benchmark::State& st) { listeMessen(st, 50, false); }
void BM_ListeAblegen(benchmark::State& st) { listeMessen(st, 1, true); }

} // namespace

BENCHMARK(BM_ListeZiehen)
    ->Args({20000, 1, 4})
    ->Args({20000, 20, 4})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeAblegen)
    ->Args({20000, 1, 4})
    ->Args({20000, 20, 4})
    ->Args({20000, 20, 3})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
