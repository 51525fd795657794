#!/usr/bin/env bash
# Builds the browser edition into build-web/site/ (installing Debian's emscripten when it is
# missing): the index page, game.html and mapmaker.html, their scripts and the data package.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten g++ cmake ninja-build python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  lock=()
  command -v flock >/dev/null && lock=(flock /tmp/apt.lock)
  "${sudo_cmd[@]}" "${lock[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" "${lock[@]}" \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten finds its JavaScript tools (acorn) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
build_dir=${WEB_BUILD_DIR:-build-web}
emcmake cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir"
echo "The site is in $build_dir/site/"
