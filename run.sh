#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in its working folder.
# The working folder defaults to ~/.local/share/tegrion4 (set TEGRION_HOME to change it).
# The built program is build-release/tegrion; it can be started directly once built (see README).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Parallel build jobs: all processors unless TEGRION_JOBS says otherwise.
jobs="${TEGRION_JOBS:-$(nproc)}"
"$here/scripts/install-deps.sh"
build="$here/build-release"
. "$here/scripts/build-dir.sh"
configure_build "$build" -DCMAKE_BUILD_TYPE=Release -DTEGRION_TESTS=OFF -DTEGRION_WERROR=OFF
relative_batches "$build"
cmake --build "$build" -j"$jobs" --target tegrion
home="${TEGRION_HOME:-$HOME/.local/share/tegrion4}"
mkdir -p "$home"
# The shipped data folder is delivered to the program, which unpacks it on its first run.
export TEGRION_DATA_SOURCE="$here/data"
cd "$home"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden: das Programm läuft unter Xvfb (virtueller Bildschirm)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tegrion" "$@"
fi
exec "$build/tegrion" "$@"
