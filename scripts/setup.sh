#!/usr/bin/env bash
# Installs what the build needs (Debian/Ubuntu), then configures and builds into build/
# (BUILD_DIR, BUILD_TYPE and CMake options after the command change that).
#   scripts/setup.sh [CMAKE-OPTION...]               for playing and for every test
#   DH_SETUP=play scripts/setup.sh [CMAKE-OPTION...]  only what playing needs; no tests
#   DH_SETUP=package scripts/setup.sh [...]          playing's, and what the Debian package
#                                                    needs, built with Debian's flags
set -euo pipefail
cd "$(dirname "$0")/.."
setup=${DH_SETUP:-all}

# What building and playing the game needs.
play_packages=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev)
# What the tests, benchmarks and fuzzers add: one package a line, with what needs it.
test_packages=(
  libgtest-dev       # the tests
  libbenchmark-dev   # the benchmarks
  clang              # the fuzzers
  libclang-rt-14-dev # the fuzzers' runtime
  clang-format       # the format test: every source as .clang-format says
  xvfb               # window tests on a real X display
  xdotool            # the window session test: real mouse presses and keys
  x11-utils          # the window session test: the window's icon (xprop)
  python3            # the window session test's driver
  # the package tests: making, checking and unpacking the .deb, rendering the manual pages
  dpkg-dev file lintian appstream desktop-file-utils groff-base man-db
  chromium           # the browser tests (with node and npm, below)
)

# What making the Debian package adds (scripts/package.sh).
package_packages=(dpkg-dev file)

packages=("${play_packages[@]}")
options=(-DDH_TESTS=OFF -DDH_BENCHMARKS=OFF)
case "$setup" in
  play) ;;
  package) packages+=("${package_packages[@]}") ;;
  *)
    packages+=("${test_packages[@]}")
    options=(-DDH_TESTS=ON -DDH_BENCHMARKS=ON)
    # The browser tests' runner: Debian's node and npm, unless a node with npm is there already.
    command -v npm >/dev/null || packages+=(nodejs npm)
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  how=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
    how=" (through sudo, which may ask for your password)"
  fi
  echo "Installing: ${missing[*]}$how"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

if [ "$setup" = package ]; then
  # Built as Debian builds its own packages: its hardening flags, and no warning stops it.
  flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
  options+=(-DDH_WERROR=OFF "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)"
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)")
fi

build_dir=${BUILD_DIR:-build}
echo "Configuring the build in $build_dir/"
mkdir -p "$build_dir"
# Its report goes to a log, shown when it fails; warnings still reach the terminal.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  "${options[@]}" "$@" >"$build_dir/configure.log" || {
  cat "$build_dir/configure.log"
  exit 1
}
if [ "$setup" = play ]; then
  echo "Building Drifthaul (the first start takes a minute)…"
elif [ "$setup" = package ]; then
  echo "Building Drifthaul for the package in $build_dir/"
else
  echo "Building Drifthaul and its tests in $build_dir/"
fi
cmake --build "$build_dir"
