#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests' pass or fail).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-bench BUILD_TYPE=RelWithDebInfo scripts/setup.sh -DDH_TESTS=OFF >/dev/null
build-bench/tools/benchmarks/benchmarks "$@"
# The play-testing player: one fixed seed in full, then the medians over eight seeds.
build-bench/playtest --seed 1
python3 tools/perf/playtest_summary.py build-bench/playtest --seeds 8
if [ -x scripts/bench_sdl.sh ]; then scripts/bench_sdl.sh; fi
if [ -x scripts/bench-web.sh ]; then scripts/bench-web.sh; fi
