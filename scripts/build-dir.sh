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
# its path relative to the batch file instead, which is the same in every clone. CMake writes the
# absolute form again only when it regenerates the build, so one grep over all batch files finds
# the few to rewrite, and a start on an unchanged build ends there. Each file is replaced whole
# (a temporary beside it, then mv), so a start that is killed leaves no half-written batch.
relative_batches() {
  local build="$1" datei ordner tmp zeile i
  local -a dateien zeilen pfade relativ
  mapfile -d '' -t dateien < <(grep -rlZ --include='unity_*.cxx' '^#include "/' "$build")
  for datei in "${dateien[@]}"; do
    mapfile -t zeilen < "$datei"
    # Without the blank lines at the end, as this has always written them: the same text in every
    # clone is what the compiler cache matches.
    while [ "${#zeilen[@]}" -gt 0 ] && [ -z "${zeilen[-1]}" ]; do
      unset 'zeilen[-1]'
    done
    pfade=()
    for zeile in "${zeilen[@]}"; do
      [[ "$zeile" =~ ^#include\ \"(/[^\"]*)\"$ ]] && pfade+=("${BASH_REMATCH[1]}")
    done
    [ "${#pfade[@]}" -gt 0 ] || continue
    ordner="${datei%/*}"
    mapfile -t relativ < <(realpath -m --relative-to="$ordner" -- "${pfade[@]}")
    [ "${#relativ[@]}" -eq "${#pfade[@]}" ] || { echo "Pfade nicht umgerechnet: $datei" >&2; return 1; }
    tmp="$(mktemp "$ordner/.${datei##*/}.tegrion-XXXXXX")"
    i=0
    for zeile in "${zeilen[@]}"; do
      if [[ "$zeile" =~ ^#include\ \"/[^\"]*\"$ ]]; then
        printf '#include "%s"\n' "${relativ[i]}"
        i=$((i + 1))
      else
        printf '%s\n' "$zeile"
      fi
    done > "$tmp" && chmod --reference="$datei" "$tmp" && mv -f "$tmp" "$datei" ||
      { rm -f "$tmp"; return 1; }
  done
}
