// Loading and saving a roof of 20 000 components, binary and text, against plainly reading or
// writing the same bytes, each pair timed in the same run ("Faktor": ours / the floor). The
// text load is held to fifteen times a read of the file in processor time ("CPU_Faktor"), and
// also to the least a correct reader must do (BM_TextLadenGegenZerlegen); the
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
#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <benchmark/benchmark.h>
#include <cstdlib>

#ifdef TEGRION_TEXT_OHNE
bool LadeAlleBauteileOhneKniff(const QString& path);   // ohne/TextOhne.cpp
#endif

namespace {

constexpr int32_t kAnzahl = 20000;

// A roof as the mounting run leaves it: modules, then rails, hooks, clamps and screws.
Bauteil bauteil(int32_t i)
{
    static const struct {
        const char* id;
        const char* name;
        const char* bild;
        Int16 layer;
        Int32 breite, hoehe;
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

// The least any correct reader of the text file must do, held up to the text load: read the
// file's bytes, split them into lines (at CR) and fields (at ";"), look each line's key up in a
// hash table of the keys (open addressing over a cheap hash of its length and three of its
// bytes) and convert each value that is a number (a whole number by its digits, one with a
// point by std::from_chars). It makes no record and no text, and reads no quotes.
class Zerlegeboden {
public:
    // The table holds the keys the file's lines begin with.
    explicit Zerlegeboden(const QString& pfad) : pfad_(pfad)
    {
        gehe(
            leseBytes(pfad),
            [&](std::string_view key) {
                if (key.empty() || finde(key) >= 0)
                    return;
                texte_.emplace_back(key);
                size_t i = slot(key);
                while (!tabelle_[i].empty())
                    i = (i + 1) % tabelle_.size();
                tabelle_[i] = texte_.back();
            },
            [](const char* c, const char*) { return c; });
    }

    // Read, split, look up and convert; the sum of the numbers and of the keys' slots, so that
    // nothing is left out.
    double operator()() const
    {
        double summe = 0;
        gehe(
            leseBytes(pfad_), [&](std::string_view key) { summe += finde(key); },
            [&](const char* c, const char* e) { return zahl(c, e, summe); });
        return summe;
    }

private:
    // Each line of the bytes in one pass: its key (up to the first ";" or the CR), and each
    // value behind a ";", which wert reads from its start as far as it is a number.
    template <typename Schluessel, typename Wert>
    static void gehe(const QByteArray& bytes, Schluessel&& schluessel, Wert&& wert)
    {
        // One look per byte: ";", CR and the zero behind the buffer's end stop the walk.
        static constexpr auto stopp = [] {
            std::array<bool, 256> t{};
            t[';'] = t['\r'] = t[0] = true;
            return t;
        }();
        const char* p = bytes.constData();
        const char* const ende = p + bytes.size();
        const auto trenner = [&](const char* c) {
            while (!stopp[static_cast<unsigned char>(*c)])
                ++c;
            return c < ende ? c : ende;
        };
        while (p < ende) {
            const char* c = trenner(p);
            schluessel(std::string_view(p, static_cast<size_t>(c - p)));
            while (c < ende && *c == ';')
                c = trenner(wert(c + 1, ende));
            p = c < ende ? c + 1 : ende;
            if (p < ende && *p == '\n')
                ++p;
        }
    }

    size_t slot(std::string_view k) const
    {
        const auto b = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(k[i])); };
        return (k.size() * 31 + b(0) * 7 + b(k.size() / 2) * 3 + b(k.size() - 1)) % tabelle_.size();
    }

    int finde(std::string_view k) const
    {
        if (k.empty())
            return -1;
        for (size_t i = slot(k); !tabelle_[i].empty(); i = (i + 1) % tabelle_.size())
            if (tabelle_[i] == k)
                return static_cast<int>(i);
        return -1;
    }

    // The number at the start of [c, e) added to summe; where it ends.
    static const char* zahl(const char* c, const char* const e, double& summe)
    {
        const char* const anfang = c;
        const bool minus = c < e && *c == '-';
        if (minus)
            ++c;
        int64_t g = 0;
        for (unsigned z = 0; c < e && (z = static_cast<unsigned char>(*c) - unsigned{'0'}) <= 9; ++c)
            g = g * 10 + z;
        if (c < e && *c == '.') {
            double d = 0;
            c = std::from_chars(anfang, e, d).ptr;
            summe += d;
            return c;
        }
        summe += static_cast<double>(minus ? -g : g);
        return c;
    }

    QString pfad_;
    std::deque<std::string> texte_;
    std::array<std::string_view, 256> tabelle_{};
};

// Loading the text file against a floor in the same iteration (boden): Faktor is load / floor by
// the wall clock; the load reads on one thread, and CPU_ms, Boden_CPU_ms and CPU_Faktor give the
// processor time of all the process's threads, so that a load spread over threads would show
// what they cost. Laengster_Schritt_ms is the longest the load held the event loop, as a long
// run of the program does it: the time between its pauses (core::LangeArbeit), before the first
// and after the last, wall clock.
template <typename Boden>
void textLadenGegen(benchmark::State& state, Boden&& boden)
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
        boden);
    core::resetLangeArbeitDienste();
    state.counters["Bauteile"] = core::state().AnzahlBauteile;
    state.counters["Laengster_Schritt_ms"] = 1000.0 * laengster;
}

// The text load against reading the file's bytes.
void BM_TextLaden(benchmark::State& state)
{
    textLadenGegen(state, [&] { leseBytes(dach().bau); });
}

// The text load against the least a correct reader must do (Zerlegeboden): what reading the
// records costs beyond finding their keys and numbers.
void BM_TextLadenGegenZerlegen(benchmark::State& state)
{
    const Zerlegeboden boden(dach().bau);
    textLadenGegen(state, [&] { benchmark::DoNotOptimize(boden()); });
}

#ifdef TEGRION_TEXT_OHNE
// The text load with the speed tricks TEGRION_TEXT_OHNE names switched off against the
// program's load, both in each iteration, by the thread's processor time: "Faktor_ohne" is what
// the load costs without them over what it costs with them ("Mit_ms"). Each timed load goes
// over a roof the same reader loaded just before, untimed, as a reload in the program does:
// the records it frees hold texts of its own kind (freeing a decoded text costs more than a
// kept one).
void BM_TextOhneKniff(benchmark::State& state)
{
    const Dach& d = dach();
    const auto gemessen = [&](bool mit) {
        const auto lade = [&] {
            if (!(mit ? LadeAlleBauteile(d.bau) : LadeAlleBauteileOhneKniff(d.bau)))
                std::abort();
            core::resetProtokoll();
        };
        lade();
        const double a = bench::sekunden(CLOCK_THREAD_CPUTIME_ID);
        lade();
        return bench::sekunden(CLOCK_THREAD_CPUTIME_ID) - a;
    };
    double mit = 0;
    double ohne = 0;
    for (auto _ : state) {
        mit += gemessen(true);
        const double t = gemessen(false);
        ohne += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && mit > 0) {
        state.counters["Mit_ms"] = 1000.0 * mit / n;
        state.counters["Faktor_ohne"] = ohne / mit;
    }
}
#endif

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
BENCHMARK(BM_TextLadenGegenZerlegen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextSichern)->UseManualTime()->Unit(benchmark::kMillisecond);
#ifdef TEGRION_TEXT_OHNE
BENCHMARK(BM_TextOhneKniff)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif
