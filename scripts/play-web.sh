#!/usr/bin/env bash
# Builds the browser edition and serves it on this machine: open the address it prints.
# PORT chooses the port (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
site=${WEB_BUILD_DIR:-build-web}/site
port=${PORT:-8080}
echo "Drifthaul in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
