#!/usr/bin/env bash
# Sets everything up and starts the game (`scripts/play.sh mapmaker` starts the map maker);
# options after it go to the program (--help lists them). It installs and builds only what
# playing needs, saying what it does. The program plays in the player's play directory,
# ~/.local/share/drifthaul (or DRIFTHAUL_PLAY_DIR), where saves and edited maps live: on
# every start it adds the data files new in this build and never replaces the player's own.
set -euo pipefail
cd "$(dirname "$0")/.."
program=game
case "${1:-}" in
  game | mapmaker)
    program=$1
    shift
    ;;
esac
DH_SETUP=play scripts/setup.sh
options=()
if [ -n "${DRIFTHAUL_PLAY_DIR:-}" ]; then options+=(--play-dir "$DRIFTHAUL_PLAY_DIR"); fi
if [ "$program" = game ]; then echo "Starting Drifthaul"; else echo "Starting the map maker"; fi
exec "build/$program" ${options[@]+"${options[@]}"} "$@"
