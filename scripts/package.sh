#!/usr/bin/env bash
# Makes the Debian package build-package/drifthaul_VERSION_amd64.deb: a Release build with
# Debian's hardening flags (dpkg-buildflags), packaged by CPack. Installs what that needs first,
# as scripts/setup.sh does. Install the package with
#   sudo apt install ./build-package/drifthaul_*_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-package
DH_SETUP=package BUILD_DIR=$build_dir BUILD_TYPE=Release scripts/setup.sh
echo "Making the package"
cmake --build "$build_dir" --target package >"$build_dir/package.log" || {
  cat "$build_dir/package.log"
  exit 1
}
echo "The package: $(ls "$build_dir"/drifthaul_*_amd64.deb)"
