#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests' pass or fail).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-bench BUILD_TYPE=RelWithDebInfo scripts/setup.sh -DDH_TESTS=OFF >/dev/null
build-bench/tools/benchmarks/benchmarks "$@"
if [ -x scripts/bench_sdl.sh ]; then scripts/bench_sdl.sh; fi
