#!/usr/bin/env bash
# Measures the browser edition in headless Chromium (not part of the tests' pass or fail):
# polls a second against 120,000, frames presented a second, the CPU of the browser's renderer
# and GPU processes against a static page and a 60-frames-a-second baseline page of the same
# size, and the download size. --readme writes the figures into README.md's table.
#   scripts/bench-web.sh [SECONDS] [--readme]     (default: 10 s for each measurement)
set -euo pipefail
cd "$(dirname "$0")/.."
# The headless runner makes the pictures the benchmark waits for.
BUILD_DIR=build-bench BUILD_TYPE=RelWithDebInfo scripts/setup.sh -DDH_TESTS=OFF >/dev/null
scripts/build-web.sh >/dev/null
cd tests/web
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
args=()
for arg in "$@"; do
  if [ "$arg" = --readme ]; then args+=(--readme ../../README.md); else args+=("$arg"); fi
done
DH_HEADLESS=../../build-bench/headless DH_DATA=../../build-bench/data node bench.mjs "${args[@]}"
