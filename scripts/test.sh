#!/usr/bin/env bash
# Sets everything up and runs every test: the normal build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/setup.sh
ctest --test-dir build --output-on-failure -j "$jobs"

BUILD_DIR=build-sanitize BUILD_TYPE=Debug scripts/setup.sh -DDH_SANITIZE=ON -DDH_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Every file reader's fuzzer: its kept regression inputs, then a few seconds of fuzzing each.
# scripts/fuzz.sh SECONDS runs them longer.
scripts/fuzz.sh 5
