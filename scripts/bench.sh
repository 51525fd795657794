#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests' pass or fail).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-bench BUILD_TYPE=RelWithDebInfo scripts/setup.sh -DDH_TESTS=OFF >/dev/null
# A benchmark that cannot run reports an error and goes on; the script then fails at the end.
bench_log=$(mktemp)
trap 'rm -f "$bench_log"' EXIT
build-bench/tools/benchmarks/benchmarks "$@" | tee "$bench_log"
# The play-testing player: one fixed seed in full, then the medians over eight seeds.
build-bench/playtest --seed 1
python3 tools/perf/playtest_summary.py build-bench/playtest --seeds 8
if [ -x scripts/bench_sdl.sh ]; then scripts/bench_sdl.sh; fi
if [ -x scripts/bench-web.sh ]; then scripts/bench-web.sh; fi
if grep -q "ERROR OCCURRED" "$bench_log"; then
  echo "bench.sh: a benchmark could not run (ERROR OCCURRED above)" >&2
  exit 1
fi
