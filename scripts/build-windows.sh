#!/usr/bin/env bash
# Cross-builds the Windows edition on Debian and makes build-windows/Drifthaul-VERSION-win64.zip.
# Installs the toolchain and Wine, and builds SDL2, libpng, zlib and GoogleTest for Windows from
# Debian's own sources, each once, into a cache folder kept between builds:
#   DH_WINDOWS_CACHE (default ~/.cache/drifthaul-windows)
# CMake options after the command are passed to the project's build (build-windows/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${DH_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/drifthaul-windows}
prefix=$cache/prefix
build_dir=${WINDOWS_BUILD_DIR:-build-windows}
jobs=${DH_JOBS:-8}
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export DH_WINDOWS_PREFIX=$prefix
triplet=x86_64-w64-mingw32

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
lock=()
command -v flock >/dev/null && lock=(flock /tmp/apt.lock)
apt() { DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" "${lock[@]}" apt-get "$@"; }

packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 cmake ninja-build dpkg-dev
  googletest zip python3)
# The window session tests drive the Windows edition's windows under Wine as they drive Linux's.
[[ " $* " == *" -DDH_TESTS=ON "* ]] && packages+=(xvfb xdotool x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt update -q
  apt install -y -q --no-install-recommends "${missing[@]}"
fi

mkdir -p "$cache/src" "$prefix"
toolchain=$root/cmake/mingw-w64.cmake

# Debian's source packages of the libraries, fetched through a source entry that exists only
# while they are fetched.
fetch_sources() {
  local wanted=()
  for package in "$@"; do
    compgen -G "$cache/src/$package-*/" >/dev/null || wanted+=("$package")
  done
  ((${#wanted[@]})) || return 0
  local entry=/etc/apt/sources.list.d/drifthaul-windows-src.sources
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\n%s\n' \
    "$suite" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${sudo_cmd[@]}" tee "$entry" >/dev/null
  trap '"${sudo_cmd[@]}" rm -f '"$entry"'; apt update -q >/dev/null || true' EXIT
  apt update -q >/dev/null
  (cd "$cache/src" && apt-get source -q "${wanted[@]}")
  "${sudo_cmd[@]}" rm -f "$entry"
  trap - EXIT
  apt update -q >/dev/null
}

source_dir() { compgen -G "$cache/src/$1-*/" | head -1; }

# A library built once: its stamp names the source it was built from.
built() { [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$2" ]; }
mark_built() { echo "$2" >"$prefix/.built-$1"; }

cmake_library() {  # NAME SOURCE-DIR CMAKE-OPTION...
  local name=$1 src=$2
  shift 2
  rm -rf "$cache/build-$name"
  cmake -S "$src" -B "$cache/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$cache/build-$name.log"
  cmake --build "$cache/build-$name" -j "$jobs" >>"$cache/build-$name.log"
  cmake --install "$cache/build-$name" >>"$cache/build-$name.log"
}

fetch_sources zlib libpng1.6 libsdl2

zlib_src=$(source_dir zlib)
if ! built zlib "$zlib_src"; then
  echo "Building zlib for Windows (static)"
  # Debian's zlib source leaves out zlib's Windows makefiles: its library is its C files.
  rm -rf "$cache/build-zlib" && mkdir -p "$cache/build-zlib" "$prefix/include" "$prefix/lib"
  (cd "$cache/build-zlib" && for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite \
    infback inffast inflate inftrees trees uncompr zutil; do
    $triplet-gcc-posix -O2 -c "$zlib_src/$c.c" -o "$c.o" || exit 1
  done && $triplet-ar rcs libz.a ./*.o) >"$cache/build-zlib.log" 2>&1
  cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$prefix/include/"
  cp "$cache/build-zlib/libz.a" "$prefix/lib/"
  # zlib's licence is the notice at the end of its README.
  sed -n '/^Copyright notice:/,$p' "$zlib_src/README" >"$prefix/LICENSE.zlib"
  mark_built zlib "$zlib_src"
fi

png_src=$(source_dir libpng1.6)
if ! built libpng "$png_src"; then
  echo "Building libpng for Windows (static)"
  cmake_library libpng "$png_src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
  cp "$png_src/LICENSE" "$prefix/LICENSE.libpng"
  mark_built libpng "$png_src"
fi

sdl_src=$(source_dir libsdl2)
if ! built sdl2 "$sdl_src"; then
  echo "Building SDL2 for Windows"
  cmake_library sdl2 "$sdl_src" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
    -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc"
  cp "$sdl_src/LICENSE.txt" "$prefix/LICENSE.SDL2"
  mark_built sdl2 "$sdl_src"
fi

gtest_src=/usr/src/googletest
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
if ! built googletest "$gtest_version"; then
  echo "Building GoogleTest for Windows"
  cmake_library googletest "$gtest_src" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
  mark_built googletest "$gtest_version"
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine folder $WINEPREFIX"
  /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
fi

echo "Building Drifthaul for Windows in $build_dir/"
mkdir -p "$build_dir"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} -DDH_BENCHMARKS=OFF -DDH_TESTS=OFF "$@" >"$build_dir/configure.log" || {
  cat "$build_dir/configure.log"
  exit 1
}
cmake --build "$build_dir" -j "$jobs"
cmake --build "$build_dir" --target windows_zip
