#!/usr/bin/env bash
# Installs the Debian packages a build needs. Safe to run again: it installs only what is missing, so a machine that
# has everything pays one dpkg query.
#   packages.sh        everything: the game, its tools, the tests, the benchmarks and the sanitizer runs
#   packages.sh play   only what building and playing the game need
#   packages.sh package  those, and what making its Debian package needs
set -euo pipefail
PLAY=(
  build-essential cmake pkg-config
  libglfw3-dev libgl-dev libopenal-dev libstb-dev libcairo2-dev
)
# cpack's dependency computation finds the executables with file(1).
PACKAGE=(file)
TEST=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick sox python3 vorbis-tools strace
  desktop-file-utils appstream dpkg lintian man-db
  clang libclang-rt-14-dev valgrind libsdl2-dev libebur128-dev
)
case "${1:-all}" in
  play) PACKAGES=("${PLAY[@]}") ;;
  package) PACKAGES=("${PLAY[@]}" "${PACKAGE[@]}") ;;
  all) PACKAGES=("${PLAY[@]}" "${PACKAGE[@]}" "${TEST[@]}") ;;
  *) echo "usage: $0 [play|package]" >&2; exit 2 ;;
esac
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
