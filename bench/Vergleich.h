#pragma once
// Our time next to a floor measured in the same run: each iteration times the floor and our
// work once, the benchmark reports our time and the counters "Boden_ms" (the floor per
// iteration) and "Faktor" (ours divided by the floor). Both are the thread's processor time,
// so other work on a shared machine does not tilt the ratio.
#include <benchmark/benchmark.h>
#include <ctime>
#include <utility>

namespace bench {

// vorbereiten runs untimed before each iteration: it restores what our work changed.
template <typename Unser, typename Boden, typename Vorbereiten>
void vergleiche(benchmark::State& st, Unser&& unser, Boden&& boden, Vorbereiten&& vorbereiten)
{
    const auto jetzt = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double summeUnser = 0;
    double summeBoden = 0;
    for (auto _ : st) {
        vorbereiten();
        const double a = jetzt();
        boden();
        const double b = jetzt();
        unser();
        const double c = jetzt();
        const double tBoden = b - a;
        const double tUnser = c - b;
        summeBoden += tBoden;
        summeUnser += tUnser;
        st.SetIterationTime(tUnser);
    }
    const double n = static_cast<double>(st.iterations());
    if (n > 0 && summeBoden > 0) {
        st.counters["Boden_ms"] = 1000.0 * summeBoden / n;
        st.counters["Faktor"] = summeUnser / summeBoden;
    }
}

template <typename Unser, typename Boden>
void vergleiche(benchmark::State& st, Unser&& unser, Boden&& boden)
{
    vergleiche(st, std::forward<Unser>(unser), std::forward<Boden>(boden), [] {});
}

} // namespace bench
