#!/usr/bin/env python3
"""The longest stretch without an event-loop tick of each long command (bench_reports,
BM_Pause*), each command alone in a fresh process: after another command the memory it touched
is at hand and a stretch reads far shorter than in the program's first run of it.

    ./scripts/pausen-messen.py [--bench build-bench/bench/reports/bench_reports] [--mal 5] [--filter REGEX]

Runs every pause benchmark (or those the filter names) --mal times, each run a process of its
own, and prints per benchmark the median and the largest longest stretch by the wall clock
("Luecke_ms") and by the thread's processor time ("Luecke_CPU_ms"), with the one-minute load of
the machine before each run (median and largest). A benchmark that measures the floor of a
stretch beside it (the saves: "Boden_ms", a run that only works and pauses) adds the floor's
median and the median of its ratio ("Faktor", ours over the floor, per run). Run it under taskset on a shared machine.
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys


def laden():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def main():
    wurzel = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--bench", default=os.path.join(wurzel, "build-bench/bench/reports/bench_reports"))
    p.add_argument("--mal", type=int, default=5, help="runs of each benchmark (default 5)")
    p.add_argument("--filter", default="BM_Pause", help="regular expression over the benchmark names")
    a = p.parse_args()

    liste = subprocess.run([a.bench, "--benchmark_list_tests=true"], check=True, capture_output=True, text=True)
    namen = [n for n in liste.stdout.split() if n.startswith("BM_Pause") and re.search(a.filter, n)]
    if not namen:
        sys.exit("keine Pausen-Benchmarks gefunden: " + a.bench)

    print(f"{'Benchmark':32} {'Luecke_ms Median/Max':>22} {'CPU_ms Median/Max':>20} {'Last Median/Max':>17}"
          f" {'Boden_ms':>9} {'Faktor':>7}")
    for name in namen:
        wand, faden, last, boden, faktor = [], [], [], [], []
        for _ in range(a.mal):
            last.append(laden())
            lauf = subprocess.run(
                [a.bench, "--benchmark_filter=^" + re.escape(name) + "$", "--benchmark_format=json"],
                check=True, capture_output=True, text=True)
            b = json.loads(lauf.stdout)["benchmarks"][0]
            wand.append(b["Luecke_ms"])
            faden.append(b["Luecke_CPU_ms"])
            if "Boden_ms" in b:
                boden.append(b["Boden_ms"])
                faktor.append(b["Faktor"])
        zeile = (f"{name:32} {statistics.median(wand):10.1f} /{max(wand):8.1f} {statistics.median(faden):9.1f} /{max(faden):8.1f}"
                 f" {statistics.median(last):7.1f} /{max(last):6.1f}")
        if boden:
            zeile += f" {statistics.median(boden):9.1f} {statistics.median(faktor):7.2f}"
        print(zeile, flush=True)


if __name__ == "__main__":
    main()
