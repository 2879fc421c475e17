#!/usr/bin/env bash
# Builds the fuzz targets of the data file readers with clang and runs each of them for a while,
# all at once: ./scripts/fuzz.sh [seconds per target, default 25]. A crash, a leak or memory
# above the limit fails the run; the inputs that did so are in build-fuzz/funde/<target>/, where
# each target also keeps the files it writes, apart from the others. A finding's report gives
# two frames of each allocation stack (fuzz/fuzz_asan.cpp); rerun its input with
# ASAN_OPTIONS=malloc_context_size=30 for the whole stacks.
# Starting corpus: files made by fuzz_seeds, the shipped files of data/, the tests' files and the
# answers of fuzz/saat/<target>/; a target that reads several files takes them as one input,
# its parts separated by the byte 0x1D (fuzz/FuzzDatei.h).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sekunden="${1:-25}"
jobs="${TEGRION_JOBS:-$(nproc)}"
"$here/scripts/install-deps.sh" fuzz
# Clang's precompiled header holds the paths of its sources and of the folder it was built in, so
# a build in each clone's own folder misses the compiler cache in a second clone for every file
# that uses it. The build therefore lives in one place per user and sees the clone through a
# link there: every clone compiles the same paths. One run at a time holds the place;
# build-fuzz in the clone leads to it.
fest="${XDG_CACHE_HOME:-$HOME/.cache}/tegrion-fuzz"
mkdir -p "$fest"
exec 9> "$fest/sperre"
flock 9
build="$fest/build"
# A build made for another clone starts afresh (the cache serves it): make compares file times
# only, and the other clone's files may be newer than this one's.
if [ "$(cat "$fest/klon" 2>/dev/null)" != "$here" ]; then
  rm -rf "$build"
  printf '%s' "$here" > "$fest/klon"
fi
ln -sfn "$here" "$fest/quelle"
[ -L "$here/build-fuzz" ] || rm -rf "$here/build-fuzz"
ln -sfn "$build" "$here/build-fuzz"
here="$fest/quelle"
# One build of the libraries for every target, with the common headers precompiled and line
# tables only (all a finding's stack needs): the build is most of the smoke's time.
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DTEGRION_FUZZ=ON -DTEGRION_SANITIZE=ON -DTEGRION_TESTS=OFF \
      -DTEGRION_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
ziele=(fuzz_bauteil_binaer fuzz_bauteil_text fuzz_dachdatei fuzz_projektdatei fuzz_einstellungen fuzz_tooldef
       fuzz_journal fuzz_zaehldatei fuzz_bauteil_parallel fuzz_montage
       fuzz_poolliste fuzz_listenversion fuzz_updateseite fuzz_zugang fuzz_mailkonto fuzz_http_antwort
       fuzz_artikelliste fuzz_teileliste fuzz_vorlage fuzz_plansetup fuzz_druckauftrag
       fuzz_windtabelle fuzz_ortsdatenbank fuzz_ortsverzeichnis)
cmake --build "$build" -j"$jobs" --target "${ziele[@]}" fuzz_seeds

korpus="$build/korpus"
mkdir -p "$korpus" "$build/funde"
for z in "${ziele[@]}"; do mkdir -p "$korpus/$z"; done
"$build/fuzz/fuzz_seeds" "$korpus/fuzz_bauteil_binaer" "$korpus/fuzz_bauteil_text"
"$build/fuzz/fuzz_seeds" --dach "$korpus/fuzz_dachdatei" --projekt "$korpus/fuzz_projektdatei" \
    --einstellungen "$korpus/fuzz_einstellungen"
cp "$here/data/settings/tool.def" "$korpus/fuzz_tooldef/" 2>/dev/null || true
printf 'VOR\r\nW;1;bauteile.baz\r\nW;1;bauteile.dai\r\nW;0;bauteile2.baz\r\nW;1;../dach7.dac\r\nR;bau3.bau\r\n' \
    > "$korpus/fuzz_journal/vor.jrn"
printf 'ZURUECK\r\nW;1;bauteile.baz\r\n' > "$korpus/fuzz_journal/zurueck.jrn"
printf 'Bauteile; 30\r\n' > "$korpus/fuzz_zaehldatei/zaehl.dai"
cp "$here/data/bauteile/"*.mko "$korpus/fuzz_montage/" 2>/dev/null || true
printf 'Montagetyp; 1\r\nVariante; B\r\nHakenabstand; 1,5m\r\nSchienen oben: S1\r\n' > "$korpus/fuzz_montage/gruppe.mko"
cp "$korpus/fuzz_bauteil_text/"* "$korpus/fuzz_bauteil_parallel/" 2>/dev/null || true
for z in "$here"/fuzz/saat/*/; do cp "$z"* "$korpus/$(basename "$z")/"; done
daten="$here/data"
testdaten="$here/tests/reports/data"
{ cat "$daten/bauteile/artikelliste.asc"; printf '\x1d'; cat "$daten/bauteile/preisliste.asc"; printf '\x1d'
  cat "$testdaten/Teile_golden.txt"; } > "$korpus/fuzz_artikelliste/listen.asc"
cp "$testdaten/"Teile_*.txt "$korpus/fuzz_teileliste/"
cp "$daten/bauteile/"stueckliste*.dat "$daten/bauteile/statikliste1.dat" "$korpus/fuzz_vorlage/"
cp "$testdaten/Plan3.ini" "$korpus/fuzz_plansetup/"
cp "$testdaten/PrintJob.ini" "$korpus/fuzz_druckauftrag/"
cp "$daten/settings/"dach_*.par "$korpus/fuzz_windtabelle/"
# The places, then the districts and states, and their record counts in the last two bytes.
ortsdaten() { cat "$1" "$daten/settings/wsy.dat" "$daten/settings/wsz.dat"
              printf "\\x$(printf %02x $(($(stat -c %s "$daten/settings/wsy.dat") / 58)))"
              printf "\\x$(printf %02x $(($(stat -c %s "$daten/settings/wsz.dat") / 58)))"; }
ortsdaten "$daten/settings/wsx.dat" > "$korpus/fuzz_ortsdatenbank/alle.bin"
head -c $((137 * 5)) "$daten/settings/wsx.dat" > "$build/orte5.dat"
ortsdaten "$build/orte5.dat" > "$korpus/fuzz_ortsdatenbank/fuenf.bin"
{ head -n 40 "$daten/settings/gvz.asc"; printf '\x1d'; head -n 40 "$daten/settings/lasten.csv"; printf '\x1d'
  head -n 40 "$daten/settings/geopc_de.txt"; } > "$korpus/fuzz_ortsverzeichnis/anfang.txt"

export QT_QPA_PLATFORM=offscreen
# Leaks are found per input; memory that grows over the run without leaking hits the limit.
export ASAN_OPTIONS=detect_leaks=1
pids=()
for z in "${ziele[@]}"; do
  mkdir -p "$build/funde/$z"
  ( cd "$build/funde/$z" && "$build/fuzz/$z" -max_total_time="$sekunden" -rss_limit_mb=1024 -max_len=65536 \
      -print_final_stats=1 "$korpus/$z" > "$build/funde/$z.log" 2>&1 ) &
  pids+=($!)
done
fehler=0
for i in "${!ziele[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${ziele[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/funde/${ziele[$i]}.log" || true) ohne Befund"
  else
    echo "${ziele[$i]}: BEFUND (Protokoll: $build/funde/${ziele[$i]}.log)"
    tail -40 "$build/funde/${ziele[$i]}.log"
    fehler=1
  fi
done
exit $fehler
