#!/usr/bin/env bash
# Makes the Debian package build-package/drifthaul_VERSION_amd64.deb: a Release build with
# Debian's hardening flags (dpkg-buildflags), packaged by CPack. Installs what the build needs,
# as scripts/setup.sh does. Install the package with
#   sudo apt install ./build-package/drifthaul_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-package
configure=(-DDH_TESTS=OFF -DDH_BENCHMARKS=OFF -DDH_WERROR=OFF)

# dpkg-buildflags comes with dpkg-dev, which setup installs on a machine that lacks it.
if ! command -v dpkg-buildflags >/dev/null; then
  BUILD_DIR=$build_dir BUILD_TYPE=Release scripts/setup.sh "${configure[@]}"
fi
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
echo "Building Drifthaul for the package in $build_dir/"
BUILD_DIR=$build_dir BUILD_TYPE=Release scripts/setup.sh "${configure[@]}" \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)"
cmake --build "$build_dir" --target package
ls "$build_dir"/drifthaul_*_amd64.deb
