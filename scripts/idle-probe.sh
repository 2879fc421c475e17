#!/usr/bin/env bash
# Idle cost of the program: starts it on a virtual screen with a scratch working folder, lets
# the start-up settle, optionally opens a dialog, and reads the processor time the process
# spends while nothing happens (utime + stime of /proc/<pid>/stat over the measuring time).
# With strace installed it also counts the system calls of ten idle seconds (X11 round trips
# show as recvmsg/poll/writev on the display socket, folder listings as getdents64/openat).
#
#   scripts/idle-probe.sh [program] [seconds]
#
# program   default build-release/tegrion (build it first: see run.sh)
# seconds   measuring time, default 60
# IDLE_KEYS       xdotool key names sent to the main window before measuring, e.g. "alt+h"
#                 to open a menu (needs xdotool)
# IDLE_SETTLE     seconds the start-up gets before measuring, default 25
# IDLE_SCREENSHOT a PNG file to write a picture of the screen to at the end (needs xwd and
#                 ImageMagick)
# IDLE_STRACE=0   skips the system-call count
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$here/build-release/tegrion}")"
sekunden="${2:-60}"

if [ "${IDLE_PROBE_INNER:-}" != 1 ]; then
  [ -x "$program" ] || { echo "Kein Programm unter $program (erst bauen, siehe run.sh)" >&2; exit 1; }
  export IDLE_PROBE_INNER=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" "$sekunden"
fi

home="$(mktemp -d /tmp/tegrion-idle.XXXXXX)"
export TEGRION_HOME="$home" TEGRION_DATA_SOURCE="$here/data"
cd "$home"
"$program" >"$home/ausgabe.txt" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

sleep "${IDLE_SETTLE:-25}"
kill -0 "$pid" 2>/dev/null || { echo "Das Programm lief nicht an:" >&2; cat "$home/ausgabe.txt" >&2; exit 1; }
if [ -n "${IDLE_KEYS:-}" ]; then
  fenster="$(xdotool search --pid "$pid" --onlyvisible --name 'Tegrion' | head -1)"
  xdotool windowactivate --sync "$fenster" 2>/dev/null || xdotool windowfocus "$fenster"
  # shellcheck disable=SC2086
  xdotool key --clearmodifiers $IDLE_KEYS
  sleep 3
fi

# Fields 14 and 15 of /proc/<pid>/stat (after the command name in brackets, which may hold blanks).
takte() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{print $12 + $13}'; }
hz="$(getconf CLK_TCK)"
vorher="$(takte)"
start="$(date +%s.%N)"
sleep "$sekunden"
nachher="$(takte)"
ende="$(date +%s.%N)"
awk -v t=$((nachher - vorher)) -v hz="$hz" -v a="$start" -v e="$ende" -v last="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  s = e - a
  printf "idle: %d ticks (%d per second) in %.1f s = %.2f %% of a core; load %s\n", t, hz, s, 100 * t / hz / s, last
}'

if [ "${IDLE_STRACE:-1}" != 0 ] && command -v strace >/dev/null; then
  strace -c -f -p "$pid" -o "$home/strace.txt" &
  spid=$!
  sleep 10
  kill -INT "$spid"
  wait "$spid" 2>/dev/null || true
  echo "system calls in 10 idle seconds:"
  cat "$home/strace.txt"
fi

if [ -n "${IDLE_SCREENSHOT:-}" ]; then
  # ImageMagick 6 of Debian also answers to its versioned name.
  wandler="$(command -v convert-im6.q16 || command -v magick || echo convert)"
  xwd -root -silent | "$wandler" xwd:- "$IDLE_SCREENSHOT"
  echo "screen: $IDLE_SCREENSHOT"
fi
echo "working folder: $home"
