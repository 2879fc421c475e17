#!/usr/bin/env bash
# The first start's time as the planner sees it: from the Return in the access dialog to the
# question for a new project over the main window, in a fresh working folder each time, on a
# virtual screen. Runs each program given (e.g. this build and an older one) in turn, several
# times, and prints every time and the median of each. The syncs of one first start are counted
# with strace: strace -f -e trace=fsync,fdatasync,syncfs -c <program>.
#
#   scripts/erststart-messen.sh [runs] program [program ...]
#
# ERSTSTART_FREMD_MB=500: before each start, another program's 500 MB are written beside the
# working folder without a sync (the disk clean before), so that they wait for the disk while the
# first start runs; the file goes after the start.
#
# Needs xvfb-run, xdotool. The shipped data is taken from the archives beside each program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs=7
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then runs="$1"; shift; fi
[ $# -gt 0 ] || { echo "Aufruf: $0 [Läufe] Programm [Programm ...]" >&2; exit 2; }

if [ "${ERSTSTART_INNER:-}" != 1 ]; then
  export ERSTSTART_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$runs" "$@"
fi

# One first start: its time in milliseconds on stdout.
einmal() {
  local programm="$1" home pid start ende
  home="$(mktemp -d /tmp/tegrion-erststart.XXXXXX)"
  if [ "${ERSTSTART_FREMD_MB:-0}" -gt 0 ]; then
    sync
    dd if=/dev/zero of="$home.fremd" bs=1M count="$ERSTSTART_FREMD_MB" status=none
  fi
  (cd "$home" && TEGRION_HOME="$home" exec "$programm" >"$home/ausgabe.txt" 2>&1) &
  pid=$!
  xdotool search --sync --onlyvisible --name '^Zugangsdaten Webserver$' >/dev/null
  sleep 0.5
  start="$(date +%s%N)"
  xdotool key --clearmodifiers Return
  # The question after the start comes in a box titled as the program, over the main window.
  until [ "$(xdotool search --onlyvisible --name '^Tegrion$' 2>/dev/null | wc -l)" -ge 1 ] &&
        [ -e "$home/ok4.dat" ]; do
    sleep 0.005
  done
  ende="$(date +%s%N)"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home" "$home.fremd"
  echo $(((ende - start) / 1000000))
}

for programm in "$@"; do
  [ -x "$programm" ] || { echo "Kein Programm: $programm" >&2; exit 1; }
done
declare -A zeiten
for ((i = 1; i <= runs; i++)); do
  for programm in "$@"; do
    zeiten[$programm]+="$(einmal "$programm") "
  done
done
for programm in "$@"; do
  echo "$programm: ${zeiten[$programm]}ms, Median $(tr ' ' '\n' <<<"${zeiten[$programm]}" | grep . | sort -n |
       awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') ms"
done
