// The pool comparison of n user entries with n server entries and n equal-files lines, next
// to one plain pass over the same entries in the same run (each name hashed once). The ratio
// must not grow with n: looking names up through tables built once per comparison keeps the
// work linear. The time shown is the comparison's alone (not with the floor's), and
// "us_je_Eintrag" gives it per entry; 10 000 and 20 000 entries show where the floor itself
// stops being linear as the entries outgrow the processor's caches.
//
// BM_PoolExponent reads the growth directly: it compares two sizes in turn within each
// iteration, so that a load on a shared machine that comes and goes weighs on both alike, and
// gives the exponent of n that leads from the smaller size's time to the larger's (1 is
// linear), for the comparison ("Exponent") and for its floor ("Boden_Exponent"), the latter
// being what the larger data alone costs in the processor's caches: where both rise alike, the
// comparison does no more per entry, its data only outgrows the caches. Five repetitions give
// the spread; read the medians.
#include "Vergleich.h"
#include "net/NetState.h"
#include "net/Pool.h"
#include <QHash>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>

namespace {

// Every flag of the table appears: current, download, upload, unsure, equal, missing.
net::PoolModell pool(int n)
{
    net::PoolModell p;
    p.UListFiles.reserve(static_cast<size_t>(n));
    p.SListFiles.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("Bauteil%1.bau").arg(i, 6, 10, QLatin1Char('0'));
        const QString u = i % 3 == 0 ? QStringLiteral("201401011200") : QStringLiteral("201201011200");
        const QString s = i % 5 == 0 ? QStringLiteral("201501011200") : QStringLiteral("201301011200");
        p.UListFiles.push_back({name, u, QStringLiteral("0"), QStringLiteral("7"), 0});
        // Server entries in the reverse order, a few under other names.
        const int j = n - 1 - i;
        const QString sname = j % 17 == 0 ? QStringLiteral("Server%1.bau").arg(j)
                                          : QStringLiteral("Bauteil%1.bau").arg(j, 6, 10, QLatin1Char('0'));
        p.SListFiles.push_back({sname, QStringLiteral("0"), s, QStringLiteral("7"), 0});
        p.EqualFiles << name + QStringLiteral(";201401011200;") + (i % 2 ? QStringLiteral("201301011200") : QStringLiteral("x"));
    }
    return p;
}

// The floor: every user, server and equal-files entry touched once.
uint64_t boden(const net::PoolModell& p)
{
    uint64_t summe = 0;
    for (const net::PoolEintrag& u : p.UListFiles)
        summe += qHash(u.Name);
    for (const net::PoolEintrag& s : p.SListFiles)
        summe += qHash(s.Name);
    for (const QString& e : p.EqualFiles)
        summe += qHash(e);
    return summe;
}

void BM_PoolVergleich(benchmark::State& st)
{
    const int n = static_cast<int>(st.range(0));
    net::resetState();
    net::PoolModell p = pool(n);
    uint64_t summe = 0;
    bench::vergleiche(
        st, [&] { p.vergleichenList(); },
        [&] {
            summe += boden(p);
            benchmark::DoNotOptimize(summe);
        });
    st.counters["Eintraege"] = n;
    // Our time per entry: the floor's times our ratio. It stays the same across the sizes when
    // the comparison is linear.
    if (st.counters.count("Faktor") != 0)
        st.counters["us_je_Eintrag"] = 1000.0 * st.counters["Boden_ms"].value * st.counters["Faktor"].value / n;
}

// The processor time of one call on this thread, in seconds.
template <typename F>
double prozessorZeit(F&& f)
{
    const double a = bench::sekunden(CLOCK_THREAD_CPUTIME_ID);
    f();
    return bench::sekunden(CLOCK_THREAD_CPUTIME_ID) - a;
}

void BM_PoolExponent(benchmark::State& st)
{
    const int n1 = static_cast<int>(st.range(0));
    const int n2 = static_cast<int>(st.range(1));
    net::resetState();
    net::PoolModell klein = pool(n1);
    net::PoolModell gross = pool(n2);
    uint64_t summe = 0;
    double unser1 = 0, unser2 = 0, boden1 = 0, boden2 = 0;
    for (auto _ : st) {
        // An untimed pass first: the other size's run has pushed this size's data out of the
        // caches, and the timed floor would pay for bringing it back while our run found it
        // there. So both start from the data as warm as its size allows.
        summe += boden(klein);
        boden1 += prozessorZeit([&] { summe += boden(klein); });
        const double t1 = prozessorZeit([&] { klein.vergleichenList(); });
        summe += boden(gross);
        boden2 += prozessorZeit([&] { summe += boden(gross); });
        const double t2 = prozessorZeit([&] { gross.vergleichenList(); });
        benchmark::DoNotOptimize(summe);
        unser1 += t1;
        unser2 += t2;
        st.SetIterationTime(t1 + t2);
    }
    if (unser1 <= 0 || boden1 <= 0)
        return;
    const double schritt = std::log(static_cast<double>(n2) / n1);
    st.counters["Exponent"] = std::log(unser2 / unser1) / schritt;
    st.counters["Boden_Exponent"] = std::log(boden2 / boden1) / schritt;
    const double iterationen = static_cast<double>(st.iterations());
    st.counters["us_je_Eintrag_klein"] = 1e6 * unser1 / iterationen / n1;
    st.counters["us_je_Eintrag_gross"] = 1e6 * unser2 / iterationen / n2;
    st.counters["Faktor_klein"] = unser1 / boden1;
    st.counters["Faktor_gross"] = unser2 / boden2;
}

} // namespace

BENCHMARK(BM_PoolVergleich)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolExponent)
    ->Args({1000, 2000})
    ->Args({2000, 5000})
    ->Args({5000, 10000})
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
