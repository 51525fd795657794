#!/usr/bin/env bash
# Builds the browser edition and serves it: open the address it prints.
#   scripts/play-web.sh [--host ADDRESS] [--port PORT]
# By default only this machine can open it (127.0.0.1, port 8080). To play on a phone on the
# same network, serve on every address (--host 0.0.0.0) and open the machine's network address
# that the script prints. PORT and HOST in the environment choose the same.
set -euo pipefail
cd "$(dirname "$0")/.."

host=${HOST:-127.0.0.1}
port=${PORT:-8080}
usage() { sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; }
while (($#)); do
  case $1 in
    --host) host=${2:?--host needs an address}; shift 2 ;;
    --port) port=${2:?--port needs a number}; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "play-web.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
if ! [[ $port =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "play-web.sh: the port must be a number from 1 to 65535, not \"$port\"" >&2
  exit 2
fi

scripts/build-web.sh
site=${WEB_BUILD_DIR:-build-web}/site
if [ "$host" = 0.0.0.0 ]; then
  # Every address of the machine serves: name the ones a phone on the network can reach.
  addresses=$(hostname -I 2>/dev/null || true)
  echo "Drifthaul in the browser, on every address of this machine (Ctrl+C stops the server):"
  echo "  on this machine: http://127.0.0.1:$port/"
  for address in $addresses; do
    [[ $address == *:* ]] && address="[$address]"
    echo "  on the network:  http://$address:$port/"
  done
else
  shown=$host
  [[ $shown == *:* ]] && shown="[$shown]"
  echo "Drifthaul in the browser: http://$shown:$port/ (Ctrl+C stops the server)"
fi
exec python3 -m http.server "$port" --bind "$host" --directory "$site"
