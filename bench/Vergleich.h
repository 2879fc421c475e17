#pragma once
// Our time next to a floor measured in the same run: each iteration times the floor and our
// work once, the benchmark reports our time and the counters "Boden_ms" (the floor per
// iteration) and "Faktor" (ours divided by the floor). By default both are the thread's
// processor time, so other work on a shared machine does not tilt the ratio. Work that runs on
// several threads is timed by the wall clock instead (vergleicheWand: the time the user waits), and
// then "CPU_ms" and "Boden_CPU_ms" add what each costs the processor (the process's time over
// all threads, per iteration) and "CPU_Faktor" their ratio.
// A naive algorithm that does the same job (all pairs tested against each other) is no floor:
// it grows faster than the work may, so its ratio flatters. vergleicheMitPaaren measures the
// work against such a pass and names its counters "Paarvergleich_ms" and
// "Faktor_gegen_Paarvergleich", so that no one reads them as a floor.
#include <benchmark/benchmark.h>
#include <ctime>
#include <utility>

namespace bench {

enum class Uhr { Thread, Wand };

// The names of the counters: the other pass's time per iteration and our ratio to it.
struct Namen {
    const char* zeit;
    const char* faktor;
};
inline constexpr Namen BodenNamen{"Boden_ms", "Faktor"};
inline constexpr Namen PaarNamen{"Paarvergleich_ms", "Faktor_gegen_Paarvergleich"};

inline double sekunden(clockid_t uhr)
{
    timespec t{};
    clock_gettime(uhr, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// vorbereiten runs untimed before each iteration: it restores what our work changed; zwischen runs
// untimed between the floor and our work (a sync, so that ours does not write back the floor's
// files).
template <typename Unser, typename Boden, typename Vorbereiten, typename Zwischen>
void vergleicheGetrennt(benchmark::State& st, Uhr uhr, Namen namen, Unser&& unser, Boden&& boden,
                        Vorbereiten&& vorbereiten, Zwischen&& zwischen)
{
    const clockid_t id = uhr == Uhr::Wand ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID;
    double summeUnser = 0;
    double summeBoden = 0;
    double cpuUnser = 0;
    double cpuBoden = 0;
    for (auto _ : st) {
        vorbereiten();
        const double ca = sekunden(CLOCK_PROCESS_CPUTIME_ID);
        const double a = sekunden(id);
        boden();
        const double b0 = sekunden(id);
        const double cb0 = sekunden(CLOCK_PROCESS_CPUTIME_ID);
        zwischen();
        const double cb = sekunden(CLOCK_PROCESS_CPUTIME_ID);
        const double b = sekunden(id);
        unser();
        const double c = sekunden(id);
        const double cc = sekunden(CLOCK_PROCESS_CPUTIME_ID);
        const double tBoden = b0 - a;
        const double tUnser = c - b;
        summeBoden += tBoden;
        summeUnser += tUnser;
        cpuBoden += cb0 - ca;
        cpuUnser += cc - cb;
        st.SetIterationTime(tUnser);
    }
    const double n = static_cast<double>(st.iterations());
    if (n > 0 && summeBoden > 0) {
        st.counters[namen.zeit] = 1000.0 * summeBoden / n;
        st.counters[namen.faktor] = summeUnser / summeBoden;
        if (uhr == Uhr::Wand && cpuBoden > 0) {
            st.counters["CPU_ms"] = 1000.0 * cpuUnser / n;
            st.counters["Boden_CPU_ms"] = 1000.0 * cpuBoden / n;
            st.counters["CPU_Faktor"] = cpuUnser / cpuBoden;
        }
    }
}

template <typename Unser, typename Boden, typename Vorbereiten>
void vergleiche(benchmark::State& st, Uhr uhr, Namen namen, Unser&& unser, Boden&& boden, Vorbereiten&& vorbereiten)
{
    vergleicheGetrennt(st, uhr, namen, std::forward<Unser>(unser), std::forward<Boden>(boden),
                       std::forward<Vorbereiten>(vorbereiten), [] {});
}

template <typename Unser, typename Boden, typename Vorbereiten>
void vergleiche(benchmark::State& st, Uhr uhr, Unser&& unser, Boden&& boden, Vorbereiten&& vorbereiten)
{
    vergleiche(st, uhr, BodenNamen, std::forward<Unser>(unser), std::forward<Boden>(boden),
               std::forward<Vorbereiten>(vorbereiten));
}

template <typename Unser, typename Boden, typename Vorbereiten>
void vergleiche(benchmark::State& st, Unser&& unser, Boden&& boden, Vorbereiten&& vorbereiten)
{
    vergleiche(st, Uhr::Thread, std::forward<Unser>(unser), std::forward<Boden>(boden),
               std::forward<Vorbereiten>(vorbereiten));
}

template <typename Unser, typename Boden>
void vergleiche(benchmark::State& st, Unser&& unser, Boden&& boden)
{
    vergleiche(st, Uhr::Thread, std::forward<Unser>(unser), std::forward<Boden>(boden), [] {});
}

template <typename Unser, typename Boden>
void vergleicheWand(benchmark::State& st, Unser&& unser, Boden&& boden)
{
    vergleiche(st, Uhr::Wand, std::forward<Unser>(unser), std::forward<Boden>(boden), [] {});
}

// Our work against a naive pass over all pairs (not a floor; see above).
template <typename Unser, typename Paare, typename Vorbereiten>
void vergleicheMitPaaren(benchmark::State& st, Unser&& unser, Paare&& paare, Vorbereiten&& vorbereiten)
{
    vergleiche(st, Uhr::Thread, PaarNamen, std::forward<Unser>(unser), std::forward<Paare>(paare),
               std::forward<Vorbereiten>(vorbereiten));
}

template <typename Unser, typename Paare>
void vergleicheMitPaaren(benchmark::State& st, Unser&& unser, Paare&& paare)
{
    vergleicheMitPaaren(st, std::forward<Unser>(unser), std::forward<Paare>(paare), [] {});
}

} // namespace bench
