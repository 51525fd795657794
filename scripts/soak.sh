#!/usr/bin/env bash
# The long soak: the game and the map maker played by seeded random players under
# AddressSanitizer and UndefinedBehaviorSanitizer, every rule checked at every poll; by
# default 6 seeds of 9,000,000 game polls and 1,000,000 map maker polls (60,000,000 in all).
# A fault prints its seed, its poll and the last actions, and the script fails; the same seed
# and polls replay it exactly. Settings: SOAK_SEEDS, SOAK_FIRST_SEED, SOAK_POLLS and
# SOAK_MAPMAKER_POLLS (polls per seed), BUILD_DIR (default build-sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-sanitize}

BUILD_DIR="$build_dir" BUILD_TYPE=Debug scripts/setup.sh -DDH_SANITIZE=ON -DDH_BENCHMARKS=OFF
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
  "$build_dir/soak" --seeds "${SOAK_SEEDS:-6}" --first-seed "${SOAK_FIRST_SEED:-1}" \
  --polls "${SOAK_POLLS:-9000000}" --mapmaker-polls "${SOAK_MAPMAKER_POLLS:-1000000}"
