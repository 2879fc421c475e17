// "Leere Dächer löschen" on a project of 30 roofs, 6 of them empty and 22 moving down: the time
// the planner waits from the command to the roof list filled again and its first roof chosen
// (wall clock: the record's syncs wait for the disk). Each iteration works on a fresh project
// made while the clock stands. scripts/umnummerieren-messen.sh runs it beside the build of an
// older commit, sides alternating, on a quiet disk and with every sync delayed.
//   cmake -S . -B build-bench -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench -j3 --target bench_project && build-bench/bench/project/bench_project
#include "core/Syntax.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include "project/ProjektListe.h"
#include "project/ProjektLoeschen.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kDaecher = 30;
// The empty roofs: every roof from 4 on moves down, 22 of them.
bool istLeer(int d) { return d == 3 || d == 5 || d == 7 || d == 9 || d == 11 || d == 13; }

bool schreibe(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Project p with its roofs as the planner left them: a roof file, a folder with the components
// (none for an empty roof) and a picture each.
bool legeProjektAn(int p)
{
    const QString ordner = QStringLiteral("projekte/pro%1").arg(p);
    if (!QDir().mkpath(ordner))
        return false;
    bool ok = schreibe(ordner + QStringLiteral("/projekt.pro"),
                       "'PROJEKT START\r\nProjektnummer; " + QByteArray::number(p) +
                           "\r\nName;\"Messung\"\r\n'PROJEKT ENDE\r\n");
    for (int d = 1; d <= kDaecher; ++d) {
        const QString basis = ordner + QStringLiteral("/dach%1").arg(d);
        ok = ok && schreibe(basis + QStringLiteral(".dac"), "'START DACH\r\nName;\"D" + QByteArray::number(d) +
                                                                "\"\r\n'ENDE DACH\r\n");
        ok = ok && QDir().mkpath(basis);
        if (!istLeer(d))
            ok = ok && schreibe(basis + QStringLiteral("/bauteile.bau"), QByteArray(4000, 'x'));
        ok = ok && schreibe(basis + QStringLiteral(".jpg"), QByteArray(2000, 'j'));
    }
    return ok;
}

void BM_LeereDaecherLoeschen(benchmark::State& st)
{
    QTemporaryDir dir;
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(dir.path());
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path() + QStringLiteral("/zustand")));
    platform::ScopedScriptedUi ui;
    project::resetState();
    project::resetDienste();
    // Choosing a roof only takes its number, as a load would.
    project::dienste().dachGewaehlt = [](int32_t k) {
        project::State& s = project::state();
        s.dach.DachNummer = fuehrendeZahlLong(s.Combo2.value(k));
        s.dach.Dirty = 0;
    };
    int p = 0;
    int32_t daecherDanach = 0;
    for (auto _ : st) {
        st.PauseTiming();
        ++p;
        if (!legeProjektAn(p)) {
            st.SkipWithError("Das Projekt ließ sich nicht anlegen.");
            break;
        }
        project::fuelleProjektListe(1);
        const QStringList& liste = project::state().Combo1;
        for (qsizetype i = 0; i < liste.size(); ++i)
            if (fuehrendeZahlLong(liste[i]) == p)
                project::waehleProjekt(static_cast<int32_t>(i));
        st.ResumeTiming();
        project::LeereDaecherLoeschen();
        daecherDanach = project::state().projekt.Dachz;
    }
    st.counters["Daecher_danach"] = daecherDanach;
    project::waehleProjekt(-1);
    project::resetState();
    project::resetDienste();
    QDir::setCurrent(vorher);
}
BENCHMARK(BM_LeereDaecherLoeschen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

} // namespace
