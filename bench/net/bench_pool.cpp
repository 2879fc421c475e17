// The pool comparison of n user entries with n server entries and n equal-files lines, next
// to one plain pass over the same entries in the same run (each name hashed once). The ratio
// must not grow with n: looking names up through tables built once per comparison keeps the
// work linear. The time shown is the comparison's alone (not with the floor's), and
// "us_je_Eintrag" gives it per entry; 20 000 entries show where the floor itself stops being
// linear as the entries outgrow the processor's caches.
#include "Vergleich.h"
#include "net/NetState.h"
#include "net/Pool.h"
#include <QHash>
#include <benchmark/benchmark.h>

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

void BM_PoolVergleich(benchmark::State& st)
{
    const int n = static_cast<int>(st.range(0));
    net::resetState();
    net::PoolModell p = pool(n);
    uint64_t summe = 0;
    bench::vergleiche(
        st, [&] { p.vergleichenList(); },
        [&] {
            // The floor: every user, server and equal-files entry touched once.
            for (const net::PoolEintrag& u : p.UListFiles)
                summe += qHash(u.Name);
            for (const net::PoolEintrag& s : p.SListFiles)
                summe += qHash(s.Name);
            for (const QString& e : p.EqualFiles)
                summe += qHash(e);
            benchmark::DoNotOptimize(summe);
        });
    st.counters["Eintraege"] = n;
    // Our time per entry: the floor's times our ratio. It stays the same across the sizes when
    // the comparison is linear.
    if (st.counters.count("Faktor") != 0)
        st.counters["us_je_Eintrag"] = 1000.0 * st.counters["Boden_ms"].value * st.counters["Faktor"].value / n;
}

} // namespace

BENCHMARK(BM_PoolVergleich)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
