#!/usr/bin/env bash
# "Leere Dächer löschen" on a project of 30 roofs (6 empty, 22 moving down): this checkout against
# an older commit, both built in Release with bench_project (bench/project/bench_umnummerieren.cpp;
# the older commit gets the same benchmark source), run in turn, sides alternating, on a quiet disk
# and with every sync delayed by DELAY_MS (strace injects the delay into fsync, fdatasync and
# syncfs, as a network share or a busy disk would make them wait). Prints every run's median and,
# per side and case, min / median / max of those medians and the ratio of the medians.
#
#   scripts/umnummerieren-messen.sh [runs] [commit]      (default: 7 runs against 8507d0d)
#
# The older commit's files are taken from git and built below build-messen/ (kept for the next call).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs=7
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then runs="$1"; shift; fi
alt="${1:-8507d0d}"
delay_ms="${DELAY_MS:-10}"
werk="$here/build-messen"
mkdir -p "$werk"

baue() {   # <source folder> <build folder>
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEGRION_BENCH=ON -DTEGRION_TESTS=OFF >/dev/null
  cmake --build "$2" -j"${JOBS:-3}" --target bench_project >/dev/null
}

if [ ! -d "$werk/alt-$alt" ]; then
  mkdir -p "$werk/alt-$alt"
  git -C "$here" archive "$alt" | tar -x -C "$werk/alt-$alt"
fi
mkdir -p "$werk/alt-$alt/bench/project"
cp "$here/bench/project/"* "$werk/alt-$alt/bench/project/"
baue "$werk/alt-$alt" "$werk/bau-$alt"
baue "$here" "$werk/bau-neu"

# One run of a side: its median in ms.
einmal() {   # <binary> <delayed: 0|1>
  local aus
  if [ "$2" = 1 ]; then
    aus="$(strace -f --seccomp-bpf -o /dev/null -e trace=fsync,fdatasync,syncfs \
             -e inject=fsync,fdatasync,syncfs:delay_exit=$((delay_ms * 1000)) \
             "$1" --benchmark_repetitions=1 --benchmark_format=csv 2>/dev/null)"
  else
    aus="$("$1" --benchmark_format=csv 2>/dev/null)"
  fi
  # name,iterations,real_time,...: the mean over the iterations of the run.
  awk -F, '/^"BM_LeereDaecherLoeschen/ {printf "%.1f\n", $3; exit}' <<<"$aus"
}

declare -A zeiten
seiten=("$alt:$werk/bau-$alt/bench/project/bench_project" "neu:$werk/bau-neu/bench/project/bench_project")
for ((i = 1; i <= runs; i++)); do
  for fall in 0 1; do
    for seite in "${seiten[@]}"; do
      zeiten["${seite%%:*}/$fall"]+="$(einmal "${seite#*:}" "$fall") "
    done
  done
done

stat() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{a[NR]=$1} END {printf "%s / %s / %s", a[1], a[int((NR+1)/2)], a[NR]}'; }
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
printf '| Leere Dächer löschen, 30 Dächer, ms min/median/max | %s | this checkout | ratio of medians |\n|---|---|---|---|\n' "$alt"
for fall in 0 1; do
  name=$([ "$fall" = 1 ] && echo "${delay_ms} ms per sync" || echo "quiet disk")
  a="${zeiten[$alt/$fall]}"; n="${zeiten[neu/$fall]}"
  printf '| %s | %s | %s | %s |\n' "$name" "$(stat "$a")" "$(stat "$n")" \
    "$(awk -v a="$(median "$a")" -v n="$(median "$n")" 'BEGIN {printf "%.2f", n / a}')"
done
