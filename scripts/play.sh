#!/usr/bin/env bash
# Sets everything up and starts the game (`scripts/play.sh mapmaker` starts the map maker);
# options after it go to the program (--help lists them). The program plays in the player's
# play directory, ~/.local/share/drifthaul (or DRIFTHAUL_PLAY_DIR), where saves and edited maps
# live: on every start it adds the data files new in this build and never replaces the
# player's own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
program=game
case "${1:-}" in
  game | mapmaker)
    program=$1
    shift
    ;;
esac
options=()
if [ -n "${DRIFTHAUL_PLAY_DIR:-}" ]; then options+=(--play-dir "$DRIFTHAUL_PLAY_DIR"); fi
exec "build/$program" ${options[@]+"${options[@]}"} "$@"
