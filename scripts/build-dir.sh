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
