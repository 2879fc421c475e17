# Sourced by test.sh and run.sh: configures a build folder with Ninja, only when it has not been
# configured yet or was configured with other settings, so that a start on an up-to-date build
# goes straight to the (empty) build step.
configure_build() {
  local build="$1"; shift
  local wanted="Ninja $*"
  local stamp="$build/.tegrion-konfiguration"
  # A folder made by an older script with another generator cannot be reconfigured for Ninja.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  if [ -f "$build/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    return 0
  fi
  cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
  printf '%s' "$wanted" > "$stamp"
}

# CMake's batch files (the unity build) include each source by its absolute path, so a second
# clone of the project would miss the compiler cache for every batch. This names each source by
# its path relative to the batch file instead, which is the same in every clone. A file is
# written only when its text changes; CMake writes the absolute form again only when it
# regenerates the build.
relative_batches() {
  local build="$1" datei zeile pfad ordner neu
  while IFS= read -r -d '' datei; do
    grep -q '^#include "/' "$datei" || continue
    ordner="$(dirname "$datei")"
    neu="$(while IFS= read -r zeile; do
      if [[ "$zeile" =~ ^#include\ \"(/[^\"]+)\"$ ]]; then
        pfad="$(realpath -m --relative-to="$ordner" "${BASH_REMATCH[1]}")"
        printf '#include "%s"\n' "$pfad"
      else
        printf '%s\n' "$zeile"
      fi
    done < "$datei")"
    printf '%s\n' "$neu" > "$datei"
  done < <(find "$build" -path '*/Unity/unity_*' -name '*.cxx' -print0)
}
