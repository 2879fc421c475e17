#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
packages=(
  cmake g++ make ninja-build mold pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6
  libgtest-dev libgmock-dev libbenchmark-dev
  libarchive-dev
  libcurl4-openssl-dev
  libacl1-dev
  qt6-translations-l10n
  xvfb xauth fonts-dejavu-core fonts-liberation2
  poppler-utils python3
  faketime
  bindfs
  qt6-base-private-dev
)
# "fuzz": also clang with its fuzzer runtime, for scripts/fuzz.sh.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi
# "messen": what scripts/erststart-messen.sh drives the program with and delays its syncs with.
if [ "${1:-}" = messen ]; then
  packages+=(xdotool strace)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
