// Loading and saving a roof of 20 000 components, binary and text, against plainly reading or
// writing the same bytes, each pair timed in the same run ("Faktor": ours / the floor). The
// text load is held to fifteen times a read of the file in processor time ("CPU_Faktor"), the
// default binary load to three times the first method's. Best in a Release build without sanitizers:
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j4 --target bench_core && build-bench/bench/core/bench_core
#include "Vergleich.h"
#include "core/BauteilBinaer.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int32_t kAnzahl = 20000;

// A roof as the mounting run leaves it: modules, then rails, hooks, clamps and screws.
Bauteil bauteil(int32_t i)
{
    static const struct {
        const char* id;
        const char* name;
        const char* bild;
        VbInteger layer;
        VbLong breite, hoehe;
    } arten[] = {
        {"R1MODULE", "Modul 410 W schwarz", "modul_schwarz", 8, 1722, 1134},
        {"SCHIENE40", "Montageschiene 40", "schiene", 4, 4200, 40},
        {"HAKEN_HBIB", "Dachhaken Biber", "haken_bib", 2, 60, 180},
        {"MITTELKLEMME", "Mittelklemme 35", "klemme_m", 11, 40, 60},
        {"SCHRAUBE8", "Schraube 8x80", "schraube", 12, 10, 80},
    };
    const auto& a = arten[i % 5];
    Bauteil b;
    b.PVersion = 2;
    b.Name = QString::fromLatin1(a.name);
    b.Id = QString::fromLatin1(a.id) + QLatin1Char('@') + QString::number(i);
    b.Kategorie = QString::fromLatin1(a.id).left(8);
    b.Anzahl = 1;
    b.Layer = a.layer;
    b.Breite = b.Istbreite = a.breite;
    b.Hoehe = b.Isthoehe = a.hoehe;
    b.PosX = 1000 + (i % 40) * 1750;
    b.PosY = 2000 + (i / 40) * 1160;
    b.Bildname = QString::fromLatin1(a.bild);
    b.Iconname = b.Bildname;
    b.Icontext = b.Name;
    b.StuecklistenId = QString::fromLatin1(a.id);
    b.StuecklistenText = b.Name;
    b.Gewicht = 21500;
    b.Preis = 129.5f;
    b.MontageNummer = 1 + i / 500;
    b.MontageTyp = 3;
    b.Nummer = i;
    if (a.layer == 8) {
        b.Leistung = 410;
        b.Leistungen = QStringLiteral("400;405;410;415");
        b.Teilsets = {ToolRef{}, ToolRef{QStringLiteral("MITTELKLEMME"), 2, 0, 0},
                      ToolRef{QStringLiteral("ENDKLEMME"), 2, 0, 0}};
        b.Teilsetz = 2;
    }
    return b;
}

struct Dach {
    QTemporaryDir dir;
    QString baz, bau;

    Dach()
    {
        QDir::setCurrent(dir.path());
        core::resetState();
        auto& st = core::state();
        st.Bauteile.reserve(kAnzahl + 1);
        for (int32_t i = 1; i <= kAnzahl; ++i)
            st.Bauteile.push_back(bauteil(i));
        st.AnzahlBauteile = kAnzahl;
        baz = dir.filePath(QStringLiteral("bauteile.baz"));
        bau = dir.filePath(QStringLiteral("bauteile.bau"));
        int32_t count = 0;
        core::einstellungen().SaveMethodeNeu = 0;
        platform::TextFileWriter w;
        for (int32_t i = 1; i <= kAnzahl; ++i)
            schreibBauteilBlock(w, st.Bauteile[static_cast<size_t>(i)]);
        if (!SaveBauteileQuick(baz, count) || !w.save(bau))
            std::abort();
    }
};

Dach& dach()
{
    static Dach d;
    return d;
}

QByteArray leseBytes(const QString& pfad)
{
    QByteArray bytes;
    platform::readFileBytes(pfad, bytes);
    benchmark::DoNotOptimize(bytes.data());
    return bytes;
}

// Loading the binary file against reading its bytes (Faktor: load / read). A roof this large is
// read on several threads: timed by the wall clock, CPU_Faktor adds the processor time.
void BM_BinaerLaden(benchmark::State& state)
{
    const Dach& d = dach();
    core::einstellungen().SaveMethodeNeu = static_cast<int16_t>(state.range(0));
    bench::vergleicheWand(
        state,
        [&] {
            core::state().AnzahlBauteile = loadDims(dimsPfad(d.baz));
            if (!LadeAlleBauteileQ(d.baz))
                std::abort();
            core::resetProtokoll();
        },
        [&] { leseBytes(d.baz); });
    state.counters["Bauteile"] = core::state().AnzahlBauteile;
}

// The default load (second method) against the first method's load of the same file: no longer
// a synced copy of the file on every load ("Faktor_gegen_Methode0": default / first method).
void BM_BinaerLadenStandardGegenMethode0(benchmark::State& state)
{
    const Dach& d = dach();
    const auto lade = [&](int16_t methode) {
        core::einstellungen().SaveMethodeNeu = methode;
        core::state().AnzahlBauteile = loadDims(dimsPfad(d.baz));
        if (!LadeAlleBauteileQ(d.baz))
            std::abort();
        core::resetProtokoll();
    };
    bench::vergleiche(state, bench::Uhr::Wand, bench::Namen{"Methode0_ms", "Faktor_gegen_Methode0"},
                      [&] { lade(1); }, [&] { lade(0); }, [] {});
}

// The records alone, from bytes in memory: what the load costs beyond the file read.
void BM_BinaerDekodieren(benchmark::State& state)
{
    const QByteArray bytes = leseBytes(dach().baz);
    bench::vergleicheWand(
        state,
        [&] {
            std::vector<Bauteil> saetze;
            if (!leseBauteileBinaer(bytes, kAnzahl, saetze))
                std::abort();
            benchmark::DoNotOptimize(saetze.data());
        },
        [&] { leseBytes(dach().baz); });
}

// Saving the binary file against writing its bytes plainly.
void BM_BinaerSichern(benchmark::State& state)
{
    const Dach& d = dach();
    auto save = state.range(0) ? &SaveBauteileQuickNeu : &SaveBauteileQuick;
    const QByteArray bytes = leseBytes(d.baz);
    const QString roh = d.dir.filePath(QStringLiteral("roh.bin"));
    bench::vergleiche(
        state,
        [&] {
            int32_t count = 0;
            if (!save(d.baz, count, nullptr))
                std::abort();
            core::resetProtokoll();
        },
        [&] {
            QFile f(roh);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                std::abort();
        });
}

// Loading the text file against reading its bytes (Faktor: load / read, wall clock). The load
// reads on one thread; CPU_ms, Boden_CPU_ms and CPU_Faktor give the processor time of all the
// process's threads, so that a load spread over threads would show what they cost.
// Laengster_Schritt_ms is the longest the load held the event loop, as a long run of the
// program does it: the time between its pauses (core::LangeArbeit), before the first and after
// the last, wall clock.
void BM_TextLaden(benchmark::State& state)
{
    const Dach& d = dach();
    double laengster = 0;
    double letzte = 0;
    const auto schritt = [&] {
        const double jetzt = bench::sekunden(CLOCK_MONOTONIC);
        laengster = std::max(laengster, jetzt - letzte);
        letzte = jetzt;
    };
    core::langeArbeitDienste().ereignisse = schritt;
    bench::vergleicheWand(
        state,
        [&] {
            core::LangeArbeit lauf(QStringLiteral("Dach laden"));
            letzte = bench::sekunden(CLOCK_MONOTONIC);
            if (!LadeAlleBauteile(d.bau))
                std::abort();
            schritt();
            core::resetProtokoll();
        },
        [&] { leseBytes(d.bau); });
    core::resetLangeArbeitDienste();
    state.counters["Bauteile"] = core::state().AnzahlBauteile;
    state.counters["Laengster_Schritt_ms"] = 1000.0 * laengster;
}

// Saving the text file as the roof save does (the blocks encoded into one buffer, written
// atomically and synced) against writing its bytes plainly.
void BM_TextSichern(benchmark::State& state)
{
    const Dach& d = dach();
    const QByteArray bytes = leseBytes(d.bau);
    const QString roh = d.dir.filePath(QStringLiteral("roh.txt"));
    const auto text = [] {
        QByteArray t;
        const auto& st = core::state();
        for (int32_t i = 1; i <= st.AnzahlBauteile; ++i)
            bauteilBlockBytes(t, st.Bauteile[static_cast<size_t>(i)]);
        return t;
    };
    // The same bytes as the floor writes.
    if (text() != bytes)
        std::abort();
    bench::vergleiche(
        state,
        [&] {
            if (!platform::writeFileAtomic(d.bau, text()))
                std::abort();
        },
        [&] {
            QFile f(roh);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                std::abort();
        });
}

} // namespace

BENCHMARK(BM_BinaerLaden)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaerLadenStandardGegenMethode0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaerDekodieren)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaerSichern)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLaden)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSichern)->UseManualTime()->Unit(benchmark::kMillisecond);
