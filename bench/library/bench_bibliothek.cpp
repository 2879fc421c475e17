/*
 * Writes a temporary folder of generated component files once, then times the library load on it
 * next to a plain read of the same files. The settings' network path is pointed at that folder
 * before timing, which is how the load finds it. A completeness flag gathered during the timed
 * runs decides at the end whether the result counts.
 */
#include "Vergleich.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "library/Bibliothek.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Bauteile = 2000;

// A component folder of realistic files: modules, rails and small parts with part sets.
class Bibliothek {
public:
    Bibliothek()
    {
        const QString ordner = dir_.path() + QStringLiteral("/bauteile");
        QDir().mkpath(ordner);
        schreib(ordner + QStringLiteral("/desk.bau"), 0);
        // Starts at 1 because desk.bau is already the first file, so 1 + 1999 gives the 2000
        // files. The number is padded to four digits: 7 becomes Teil0007.bau.
        for (int i = 1; i < Bauteile; ++i)
            schreib(ordner + QStringLiteral("/Teil%1.bau").arg(i, 4, 10, QLatin1Char('0')), i);
    }
    QString pfad() const { return dir_.path() + QStringLiteral("/"); }

private:
    // Only the article number, the name and the layer depend on i: 7 gives article 1007 and, as 7
    // % 5 is 2, L_MONT0.
    static void schreib(const QString& pfad, int i)
    {
        static const char* layer[] = {"L_MODUL", "L_MONT2", "L_MONT0", "L_MONT3", "L_SPERR"};
        platform::TextFileWriter w;
        w.line(QStringLiteral("Anzahl; 1"));
        w.line(QStringLiteral("PVersion; 2"));
        w.line(QStringLiteral("ArtikelNr; %1").arg(1000 + i));
        w.line(QStringLiteral("Kategorie;R1MODULE"));
        w.line(QStringLiteral("Name;\"Bauteil Nummer %1\"").arg(i));
        w.line(QStringLiteral("Breite; 1000"));
        w.line(QStringLiteral("Hoehe; 1700"));
        w.line(QStringLiteral("Dicke; 35"));
        w.line(QStringLiteral("Gewicht; 19500"));
        w.line(QStringLiteral("Leistung; 350"));
        w.line(QStringLiteral("Leistungen;\"340;345;350\""));
        w.line(QStringLiteral("Bildname;\"modul_blau\""));
        w.line(QStringLiteral("Preis; 129.5"));
        w.line(QStringLiteral("Layer;%1").arg(QLatin1String(layer[i % 5])));
        w.line(QStringLiteral("Teilsets;HutKlemmS; 2"));
        w.line(QStringLiteral("Teilsets;HutKlemmGS; 2"));
        w.line(QStringLiteral("StuecklistenText;\"Bauteil für die Stückliste\""));
        w.save(pfad);
    }
    // Removes the folder when destroyed, so the object must outlive every use of its path.
    QTemporaryDir dir_;
};

// Loading the library of 2 000 component files against its floor in the same run: listing
// the folder and reading every file's bytes, as any load must.
void BM_LadeBauteileTool(benchmark::State& state)
{
    // Static, because the benchmark library may call this function repeatedly while it settles the
    // iteration count; the files are written only once.
    static Bibliothek bibliothek;
    core::einstellungen().NetzWerkPfad = bibliothek.pfad();
    const QString ordner = bibliothek.pfad() + QStringLiteral("bauteile\\");
    bool vollstaendig = true;
    qsizetype bytes = 0;
    bench::vergleiche(
        state,
        [&] {
            benchmark::DoNotOptimize(ladeBauteileTool());
            // One incomplete load keeps the flag false for all later runs.
            vollstaendig = vollstaendig && core::state().AnzahlToolBauteile == Bauteile + 1;
        },
        [&] {
            for (const QString& datei : platform::matchingFiles(ordner + QStringLiteral("*.bau"))) {
                QByteArray b;
                platform::readFileBytes(datei, b);
                // The summed size gives the reads a used result.
                bytes += b.size();
            }
            benchmark::DoNotOptimize(bytes);
        });
    if (!vollstaendig)
        state.SkipWithError("Bibliothek unvollständig geladen");
    // Time per component (inverted rate: seconds per component).
    state.counters["je_Bauteil"] = benchmark::Counter(
        Bauteile, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LadeBauteileTool)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
