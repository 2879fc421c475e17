// How long the window waits on a roof of 5 000 and of 10 000 modules (the benchmark's argument):
// each long command runs as the user starts it, with a zero timer on the window's thread that
// ticks whenever the event loop runs. The counters give the longest stretch without a tick, by
// the wall clock ("Luecke_ms", what the user waits, file syncs included) and by the thread's
// processor time ("Luecke_CPU_ms", which a busy machine does not stretch), and the whole command
// ("Gesamt_ms"). Aim: no stretch above 100 ms. The saves print the floor of a stretch beside it
// (a run that only works and pauses, "Boden_ms") and their ratio ("Faktor"). The commands: the first mounting of a group of
// n / 40 x 40 modules (its steps, as the mounting run hands them over), the default save and the
// load of a roof of 3 n components (n modules with their rails, hooks and clamps), the
// distribution of a module over a roof of 20 n mm x 90 m (about n modules), and the bill of
// materials of the 3 n-component roof; the save also as the text save and as the text save that
// removes the old layout's file per component.
// Each command runs once per process: after another command the memory it touched is at hand
// and a stretch reads far shorter than in the program's first run of it. Measure each alone in
// a fresh process, a few times: scripts/pausen-messen.py.
#include "Dachbau.h"
#include "Montagebank.h"
#include "Stuecklistenspalten.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "drawing/LayerTabellen.h"
#include "editing/EditingState.h"
#include "editing/Verteilen.h"
#include "mounting/Montageauftrag.h"
#include "mounting/MountingState.h"
#include "mounting/Schrittfolge.h"
#include "Ereignisluecken.h"
#include "platform/Ui.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "reports/ReportsState.h"
#include "reports/Stueckliste.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

void berichte(benchmark::State& st, const bench::Luecken& l)
{
    st.counters["Luecke_ms"] = l.wand;
    st.counters["Luecke_CPU_ms"] = l.faden;
    st.counters["Gesamt_ms"] = l.gesamt;
}

// The floor of a stretch: a run that does nothing but work and call weiter() as often as it
// can, for about as long as a save of a large roof, in the same process just before the
// command. Its longest stretch is the run's own pause period (LangeArbeit::kTaktMs) plus what
// the machine adds to it; no run that pauses by weiter() holds the window for less.
struct Boden {
    double wand = 0;
    double faden = 0;
};

Boden bodenLuecke()
{
    bench::Luecken l;
    l.miss([] {
        core::LangeArbeit arbeit(QStringLiteral("Boden"));
        const double ende = bench::msUhr(CLOCK_THREAD_CPUTIME_ID) + 400.0;
        volatile uint64_t summe = 0;
        while (bench::msUhr(CLOCK_THREAD_CPUTIME_ID) < ende) {
            for (uint64_t k = 0; k < 20000; ++k)
                summe = summe + k * k;
            arbeit.weiter();
        }
    });
    return {l.wand, l.faden};
}

// The command's stretch beside the floor's: "Boden_ms" the floor's longest stretch by the wall
// clock, "Faktor" ours over it (2 is the aim of 100 ms); the same by processor time.
void berichte(benchmark::State& st, const bench::Luecken& l, const Boden& boden)
{
    berichte(st, l);
    st.counters["Boden_ms"] = boden.wand;
    st.counters["Faktor"] = boden.wand > 0 ? l.wand / boden.wand : 0.0;
    st.counters["Boden_CPU_ms"] = boden.faden;
    st.counters["CPU_Faktor"] = boden.faden > 0 ? l.faden / boden.faden : 0.0;
}

// Every state the commands touch, fresh, in a scratch working folder of its own.
struct Umgebung {
    QTemporaryDir ordner;
    QString vorher = QDir::currentPath();
    bench::EreignisUi ui;
    Umgebung()
    {
        QDir::setCurrent(ordner.path());
        platform::setUi(&ui);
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
        reports::resetState();
    }
    ~Umgebung()
    {
        core::resetState();
        core::resetProtokoll();
        editing::resetState();
        mounting::resetState();
        reports::resetState();
        platform::setUi(nullptr);
        QDir::setCurrent(vorher);
    }
};

// The group of n / 40 x 40 portrait modules on a tiled rafter roof (a rafter every 800 mm), type 1
// variant "A", as the mounting benchmark mounts it.
void BM_PauseMontage(benchmark::State& st)
{
    bench::Luecken l;
    int32_t teile = 0;
    int64_t schaetzung = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Umgebung u;
        mounting::installiereMontageDienste();
        bench::Modulfeld feld;
        feld.spalten = static_cast<int32_t>(st.range(0) / 40);
        feld.zeilen = 40;
        project::Dach& dach = project::state().dach;
        dach.DachXmm = feld.breite();
        dach.DachYmm = feld.hoehe();
        bench::richteMontageEin();
        std::vector<Bauteil> vorlage(1);
        for (int32_t x = 100; x < feld.breite() - 100; x += 800) {
            vorlage.push_back(bench::bauteilAuf(layer::L_SPARREN, x, 0, 80, feld.hoehe()));
            vorlage.back().Kategorie = QStringLiteral("R1SPARREN");
        }
        bench::legeModule(vorlage, feld, 1);
        for (Bauteil& b : vorlage)
            if (b.Layer == layer::L_MODUL) {
                b.Selektiert = 1;
                b.Kategorie = QStringLiteral("R1MODULE");
            }
        bench::legeDach(vorlage);
        // As loaded: the list holds no room beyond its records.
        core::state().Bauteile.shrink_to_fit();
        editing::state().UndoListe.assign(1, editing::UndoEintrag());
        mounting::state().aktMontageNummer = 1;
        mounting::state().aktMontageTyp = 1;
        schaetzung = mounting::geschaetzteTeile(mounting::state().Montageparameter);
        st.ResumeTiming();
        l.miss([] {
            core::LangeArbeit arbeit(QStringLiteral("Montage der Gruppe 1"));
            mounting::montageSchritte(mounting::Montagelauf{1, 1, 0});
        });
        st.PauseTiming();
        teile = core::state().AnzahlBauteile - static_cast<int32_t>(vorlage.size() - 1);
        st.ResumeTiming();
    }
    berichte(st, l);
    st.counters["Teile"] = teile;
    // The run's estimate before its first step, against what it made.
    st.counters["Schaetzung"] = static_cast<double>(schaetzung);
    st.counters["Schaetzung_je_Teil"] = teile > 0 ? static_cast<double>(schaetzung) / teile : 0.0;
}

// A roof of n modules with rails (one per two modules, on both rail layers), hooks (one per two
// modules) and a clamp per module with its part set of two screws: 3 n components.
void legeBauteilDach(int64_t module)
{
    core::State& c = core::state();
    Bauteil schraube = bench::bibliotheksteil("Hammerschraube", layer::L_MONT4, "SCHRAUBE", 10, 60);
    schraube.StuecklistenId = schraube.Id;
    schraube.Gewicht = 30;
    schraube.Anzahl = 1;
    c.ToolBauteile = {Bauteil(), schraube};
    c.AnzahlToolBauteile = 1;
    c.Bauteile.assign(1, Bauteil());
    c.Bauteile.reserve(static_cast<size_t>(3 * module + 1));
    for (int i = 0; i < module; ++i) {
        const int32_t x = 200 + (i % 250) * 1058;
        const int32_t y = 200 + (i / 250) * 1775;
        Bauteil m = bench::bauteilAuf(layer::L_MODUL, x, y, 1038, 1755);
        m.Id = QStringLiteral("Modul370@") + QString::number(i);
        m.Name = QStringLiteral("Modul 370 W");
        m.Kategorie = QStringLiteral("R1MODULE");
        m.Bildname = QStringLiteral("modul");
        m.StuecklistenId = QStringLiteral("Modul370");
        m.StuecklistenText = QStringLiteral("Modul 370 W schwarz");
        m.Gewicht = 20100;
        m.Leistung = 370;
        m.Dicke = 35;
        m.Anzahl = 1;
        m.MontageNummer = 1;
        c.Bauteile.push_back(std::move(m));
        Bauteil k = bench::bauteilAuf(layer::L_MONT3, x + 1030, y + 300, 40, 50);
        k.Id = QStringLiteral("Mittelklemme@") + QString::number(i);
        k.Name = QStringLiteral("Mittelklemme");
        k.Kategorie = QStringLiteral("KLEMME");
        k.Bildname = QStringLiteral("klemme");
        k.StuecklistenId = QStringLiteral("Mittelklemme");
        k.Anzahl = 1;
        k.MontageNummer = 1;
        k.Teilsets = {ToolRef{}, ToolRef{QStringLiteral("Hammerschraube"), 2, 0, 0}};
        k.Teilsetz = 1;
        c.Bauteile.push_back(std::move(k));
        const bool schiene = i % 2 == 0;
        Bauteil t = schiene ? bench::bauteilAuf(i % 4 == 0 ? layer::L_MONT2 : layer::L_MONT1, x, y + 280, 2116, 40)
                            : bench::bauteilAuf(layer::L_MONT0, x + 500, y + 250, 40, 180);
        t.Id = (schiene ? QStringLiteral("Schiene40@") : QStringLiteral("Ziegelhaken@")) + QString::number(i);
        t.Name = schiene ? QStringLiteral("Schiene 40") : QStringLiteral("Ziegelhaken");
        t.Kategorie = schiene ? QStringLiteral("R2SCHIENE") : QStringLiteral("HHAK");
        t.Variante = QStringLiteral("A");
        t.Bildname = schiene ? QStringLiteral("schiene") : QStringLiteral("haken");
        t.StuecklistenId = t.Id.section(QLatin1Char('@'), 0, 0);
        t.Gewicht = 1200;
        t.Anzahl = 1;
        t.MontageNummer = 1;
        c.Bauteile.push_back(std::move(t));
    }
    for (int32_t i = 1; i < static_cast<int32_t>(c.Bauteile.size()); ++i)
        c.Bauteile[static_cast<size_t>(i)].Nummer = i;
    c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
    c.pBauteilMax = c.AnzahlBauteile;
}

// Roof 1 of project 5, in memory.
void legeProjektDach(int64_t module)
{
    QDir().mkpath(QStringLiteral("projekte/pro5"));
    project::state().projekt.Projektnummer = 5;
    project::state().dach.DachNummer = 1;
    project::state().dach.Name = QStringLiteral("Gross");
    legeBauteilDach(module);
}

// Roof 1's old layout: one text file per component (bau1.bau ...), as a roof saved before the
// one text file left them; the next full save removes them with its other files.
void legeAlteDateien(int32_t anzahl)
{
    const QString ordner = QStringLiteral("projekte/pro5/dach1");
    QDir().mkpath(ordner);
    const QByteArray block = QByteArrayLiteral("'START BAUTEIL\r\nName;\"Alt\"\r\n'ENDE BAUTEIL\r\n");
    for (int32_t i = 1; i <= anzahl; ++i) {
        QFile f(ordner + QStringLiteral("/bau") + QString::number(i) + QStringLiteral(".bau"));
        if (!f.open(QIODevice::WriteOnly) || f.write(block) != block.size())
            std::abort();
    }
}

// A save of the 3 n-component roof: the default (binary pair only), the text save
// (ImmerSchnellSichern 0: the text file too), and the text save of a roof whose folder still
// holds the old layout's 3 n files, which the save removes. Each beside the floor of a stretch.
void pauseSpeichern(benchmark::State& st, int16_t nurSchnell, bool alteDateien)
{
    bench::Luecken l;
    Boden boden;
    for (auto _ : st) {
        st.PauseTiming();
        Umgebung u;
        core::einstellungen().ImmerSchnellSichern = nurSchnell;
        legeProjektDach(st.range(0));
        if (alteDateien)
            legeAlteDateien(core::state().AnzahlBauteile);
        boden = bodenLuecke();
        st.ResumeTiming();
        l.miss([] {
            if (!project::savedach())
                std::abort();
        });
        st.PauseTiming();
        if (alteDateien && QFile::exists(QStringLiteral("projekte/pro5/dach1/bau1.bau")))
            std::abort();
        st.ResumeTiming();
    }
    berichte(st, l, boden);
}

// The save as the program's settings have it by default.
void BM_PauseSpeichern(benchmark::State& st) { pauseSpeichern(st, 1, false); }
void BM_PauseSpeichernText(benchmark::State& st) { pauseSpeichern(st, 0, false); }
void BM_PauseSpeichernAltdateien(benchmark::State& st) { pauseSpeichern(st, 0, true); }

void BM_PauseLaden(benchmark::State& st)
{
    bench::Luecken l;
    for (auto _ : st) {
        st.PauseTiming();
        Umgebung u;
        legeProjektDach(st.range(0));
        if (!project::savedach())
            std::abort();
        core::state().Bauteile.assign(1, Bauteil());
        core::state().AnzahlBauteile = 0;
        st.ResumeTiming();
        l.miss([] {
            if (!project::ladeDach(1))
                std::abort();
        });
        st.PauseTiming();
        if (core::state().AnzahlBauteile != 3 * st.range(0))
            std::abort();
        st.ResumeTiming();
    }
    berichte(st, l);
}

void BM_PauseVerteilen(benchmark::State& st)
{
    bench::Luecken l;
    int32_t module = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Umgebung u;
        auto& d = drawing::state().dienste;
        d.zeigbauteil = [](int32_t, int, int) {};
        d.bildNachVorn = [](int32_t) {};
        d.versteckeBild = [](int32_t) {};
        editing::state().dienste.prot = [](const QString&) {};
        // 20 mm of width per module: 200 m for 10 000.
        const int32_t breite = static_cast<int32_t>(20 * st.range(0));
        drawing::state().ansicht.DachBreite = breite;
        drawing::state().ansicht.DachHoehe = 90000;
        core::einstellungen().ModulLuftX = 20;
        core::einstellungen().ModulLuftY = 30;
        std::vector<Bauteil> dach(1);
        for (int i = 0; i < 40; ++i)
            dach.push_back(bench::bauteilAuf(layer::L_SPERR, breite / 50 + (i % 8) * (breite / 25 * 3) + (i * 1373) % 3000,
                                             3000 + (i / 8) * 17000 + (i * 2711) % 2500, 1500 + (i * 389) % 2500,
                                             1500 + (i * 577) % 2500, 2));
        dach.push_back(bench::bauteilAuf(layer::L_MODUL, breite * 2 / 5, 40000, 1000, 1700));
        bench::legeDach(dach);
        auto& c = core::state();
        for (int32_t i = 1; i <= c.AnzahlBauteile; ++i) {
            c.Bauteile[static_cast<size_t>(i)].Nummer = i;
            drawing::loadpbauteil(i);
        }
        c.Bauteile.shrink_to_fit();
        editing::state().AktBauteilNr = c.AnzahlBauteile;
        st.ResumeTiming();
        l.miss([] { editing::m_bauteil_maxverteilen_Click(); });
        module = core::state().AnzahlBauteile - 41;
    }
    berichte(st, l);
    st.counters["Module"] = module;
}

void BM_PauseStueckliste(benchmark::State& st)
{
    bench::Luecken l;
    Umgebung u;
    legeBauteilDach(st.range(0));
    reports::Druckliste liste;
    reports::TextIdListe ids;
    bench::zehnSpalten(liste, ids);
    for (auto _ : st)
        l.miss([&] { reports::machStueckliste(liste, ids); });
    berichte(st, l);
    st.counters["Zeilen"] = liste.AnzahlZeilen;
}

} // namespace

BENCHMARK(BM_PauseMontage)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseSpeichern)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseSpeichernText)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseSpeichernAltdateien)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseLaden)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseVerteilen)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PauseStueckliste)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
