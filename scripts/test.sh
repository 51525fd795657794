#!/usr/bin/env bash
# Sets everything up and runs every test: the normal build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then every file reader's fuzzer, then the
# browser edition in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Warnings are errors here (DH_WERROR), as in CI; a plain build only reports them.
scripts/setup.sh -DDH_WERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs" | tee -a "$log"

BUILD_DIR=build-sanitize BUILD_TYPE=Debug scripts/setup.sh -DDH_SANITIZE=ON -DDH_BENCHMARKS=OFF \
  -DDH_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" | tee -a "$log"

# Every file reader's fuzzer: its kept regression inputs, then a few seconds of fuzzing each.
# scripts/fuzz.sh SECONDS runs them longer.
DH_WERROR=ON scripts/fuzz.sh 5

# The browser edition, built and played in headless Chromium.
scripts/test-web.sh | tee -a "$log"

# Every suite together, in the plain form "N passed, N failed".
total=0
failed=0
while read -r count out_of; do
  failed=$((failed + count))
  total=$((total + out_of))
done < <(sed -n 's/.* \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$log")
while read -r browser_passed browser_failed; do
  failed=$((failed + browser_failed))
  total=$((total + browser_passed + browser_failed))
done < <(sed -n 's/^browser tests: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$log")
echo "tests: $((total - failed)) passed, $failed failed"
