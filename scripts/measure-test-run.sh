#!/usr/bin/env bash
# Measures what ./test.sh costs on a fresh clone with an empty compiler cache: the build and the
# test time, the ten slowest compile units and the ten slowest tests (wall and processor time).
#   ./scripts/measure-test-run.sh [jobs, default 2] [processors for taskset, default 0-(jobs-1)] [revision, default HEAD]
#   ./scripts/measure-test-run.sh cache [jobs] [processors] [revision]
#     builds two fresh clones one after the other with one compiler cache of their own, empty
#     before the first: the second build's time against the first's (tests are not run).
# The clone and the logs stay in a folder under /tmp, named on the last line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
modus=""
if [ "${1:-}" = cache ]; then
  modus=cache
  shift
fi
jobs="${1:-2}"
cpus="${2:-0-$((jobs - 1))}"
# Resolved once, so both clones of a cache run build the same commit while main moves on.
rev="$(git -C "$here" rev-parse "${3:-HEAD}")"
"$here/scripts/install-deps.sh"
work="$(mktemp -d /tmp/tegrion-messung.XXXXXX)"
klone() {
  git clone -q "$here" "$work/$1"
  git -C "$work/$1" checkout -q "$rev"
}
# The shared folder beside the clone, as CI has it.
[ -d "$here/../shared" ] && ln -s "$(cd "$here/../shared" && pwd)" "$work/shared"

if [ "$modus" = cache ]; then
  export CCACHE_DIR="$work/ccache"
  zeiten=()
  for n in 1 2; do
    klone "klon$n"
    start=$(date +%s)
    # "-R ^$" selects no test: the build alone is measured.
    taskset -c "$cpus" env CI=true TEGRION_JOBS="$jobs" "$work/klon$n/test.sh" -R '^$' > "$work/bau$n.log" 2>&1 || true
    zeiten+=($(( $(date +%s) - start )))
    ccache --show-stats > "$work/ccache$n.txt" 2>&1 || true
  done
  {
    echo "Commit: $(git -C "$work/klon1" rev-parse --short HEAD), $jobs Jobs auf Prozessoren $cpus, ein Compiler-Cache für beide Klone"
    echo "Erster Klon (Cache leer): ${zeiten[0]} s; zweiter Klon: ${zeiten[1]} s; Verhältnis $(awk -v a="${zeiten[1]}" -v b="${zeiten[0]}" 'BEGIN { printf "%.2f", a / b }')"
    grep -E 'Hits|Misses|Uncacheable' "$work/ccache2.txt" || true
  } | tee "$work/ergebnis.txt"
  echo "Protokolle: $work"
  exit 0
fi

klone tegrion

export CCACHE_DISABLE=1
export TEGRION_UNIT_LOG="$work/units.tsv"
export CMAKE_CXX_COMPILER_LAUNCHER="$work/tegrion/scripts/time-unit.sh"
: > "$TEGRION_UNIT_LOG"

start=$(date +%s)
teststart=""
set +e
taskset -c "$cpus" env CI=true TEGRION_JOBS="$jobs" "$work/tegrion/test.sh" 2>&1 | while IFS= read -r line; do
  printf '%s\n' "$line" >> "$work/test.log"
  if [ -z "$teststart" ] && [[ "$line" == "Test project"* ]]; then
    teststart=$(date +%s); echo "$teststart" > "$work/teststart"
  fi
done
rc=${PIPESTATUS[0]}
set -e
end=$(date +%s)
teststart=$(cat "$work/teststart" 2>/dev/null || echo "$end")

# The test run alone, once more on the finished build.
cd "$work/tegrion/build-test"
t0=$(date +%s)
QT_QPA_PLATFORM=offscreen taskset -c "$cpus" ctest -j"$jobs" > "$work/test2.log" 2>&1 || true
t1=$(date +%s)

{
  echo "Commit: $(git -C "$work/tegrion" rev-parse --short HEAD), $jobs Jobs auf Prozessoren $cpus, Compiler-Cache aus"
  echo "test.sh: $((end - start)) s (Ende $rc), davon Bauen und Installieren $((teststart - start)) s, Tests $((end - teststart)) s"
  echo "Testlauf allein: $((t1 - t0)) s; $(grep -E 'tests passed|tests failed' "$work/test2.log" | tail -1)"
  echo "Übersetzungseinheiten: $(wc -l < "$TEGRION_UNIT_LOG"), Prozessorzeit zusammen $(awk '{s += $2} END {printf "%.0f", s}' "$TEGRION_UNIT_LOG") s"
  echo "Die zehn langsamsten Übersetzungseinheiten (Wand s, Prozessor s, Datei):"
  sort -t$'\t' -k2,2 -rn "$TEGRION_UNIT_LOG" | head -10
  echo "Die zehn langsamsten Tests (Wand s laut ctest; Prozessor s bei einem zweiten Lauf allein):"
  grep -E 'Test +#[0-9]+: ' "$work/test2.log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' \
    | sort -rn | head -10 | while read -r wall name; do
      TIMEFORMAT='%U %S'
      cpu=$( { time QT_QPA_PLATFORM=offscreen ctest -R "^${name}\$" >/dev/null 2>&1; } 2>&1 | awk '{printf "%.2f", $1 + $2}')
      echo "$wall $cpu $name"
    done
} | tee "$work/ergebnis.txt"
echo "Protokolle: $work"
