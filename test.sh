#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs all tests through ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Parallel build jobs: all processors unless TEGRION_JOBS says otherwise.
jobs="${TEGRION_JOBS:-$(nproc)}"
"$here/scripts/install-deps.sh"
# The batched build's rules (names private to a file, using-directives), checked over the sources
# in seconds.
python3 "$here/scripts/batch-check.py"
# Every file operation by path goes through src/platform's door: the check lists any outside it.
python3 "$here/scripts/pfad-check.py"
build="$here/build-test"
. "$here/scripts/build-dir.sh"
# Line tables are all a failing test's stack needs; full debug information doubled the build.
configure_build "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
      -DTEGRION_SANITIZE=ON -DTEGRION_TESTS=ON
relative_batches "$build"
cmake --build "$build" -j"$jobs"
cd "$build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$jobs" "$@"
