#!/usr/bin/env bash
# Sets everything up and starts the game in the player's play directory, where saves and
# edited maps live: new data files are added there, the player's own files are never replaced.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
root=$(pwd)
play_dir=${DRIFTHAUL_PLAY_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/drifthaul}
mkdir -p "$play_dir"
for file in build/data/*; do
  name=$(basename "$file")
  # Any letter case of an existing name counts as the player's file.
  if ! ls "$play_dir" | grep -qix -- "$name"; then cp "$file" "$play_dir/"; fi
done
cd "$play_dir"
exec "$root/build/${1:-game}"
