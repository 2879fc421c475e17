#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs all tests through ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Parallel build jobs: all processors unless TEGRION_JOBS says otherwise.
jobs="${TEGRION_JOBS:-$(nproc)}"
"$here/scripts/install-deps.sh"
build="$here/build-test"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DTEGRION_SANITIZE=ON -DTEGRION_TESTS=ON >/dev/null
cmake --build "$build" -j"$jobs"
cd "$build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j"$jobs" "$@"
