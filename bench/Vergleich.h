#pragma once
// Our time next to a floor measured in the same run: each iteration times the floor and our
// work once, the benchmark reports our time and the counters "Boden_ms" (the floor per
// iteration) and "Faktor" (ours divided by the floor).
#include <benchmark/benchmark.h>
#include <chrono>

namespace bench {

template <typename Unser, typename Boden>
void vergleiche(benchmark::State& st, Unser&& unser, Boden&& boden)
{
    using Uhr = std::chrono::steady_clock;
    double summeUnser = 0;
    double summeBoden = 0;
    for (auto _ : st) {
        const auto a = Uhr::now();
        boden();
        const auto b = Uhr::now();
        unser();
        const auto c = Uhr::now();
        const double tBoden = std::chrono::duration<double>(b - a).count();
        const double tUnser = std::chrono::duration<double>(c - b).count();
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

} // namespace bench
