#!/usr/bin/env bash
# Fuzzes every reader of outside input for a bounded time each:
#   scripts/fuzz.sh [SECONDS] [NAME...]   (default 5 seconds each, every fuzzer in fuzz/corpus)
# First replays the kept regression inputs (fuzz/regressions/NAME/), then fuzzes from the seed
# corpus. New inputs go to build-fuzz/fuzz-work/NAME, crashes to build-fuzz/fuzz-artifacts/NAME.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
build_dir=${BUILD_DIR:-build-fuzz}
root=$(pwd)

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDH_FUZZ=ON -DDH_TESTS=OFF -DDH_BENCHMARKS=OFF -DDH_WERROR="${DH_WERROR:-OFF}"
fi
cmake --build "$build_dir" --target fuzzers

if (($#)); then
  names=("$@")
else
  names=()
  for dir in fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi

# The fuzzers write each input to a file: a memory file system keeps that cheap.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
failed=()
for name in "${names[@]}"; do
  # Absolute paths: each fuzzer works inside its own temporary directory.
  fuzzer=$(realpath "$build_dir/fuzz/fuzz_$name")
  work=$(realpath -m "$build_dir/fuzz-work/$name")
  artifacts=$(realpath -m "$build_dir/fuzz-artifacts/$name")
  log=$(realpath -m "$build_dir/fuzz-logs/$name.log")
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  : >"$log"

  regressions=("$root/fuzz/regressions/$name"/*)
  if [ -e "${regressions[0]}" ] && ! "$fuzzer" "${regressions[@]}" >>"$log" 2>&1; then
    echo "fuzz $name: a regression input fails again (log: $log)"
    tail -n 30 "$log"
    failed+=("$name")
    continue
  fi

  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -len_control=0 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" "$root/fuzz/corpus/$name" >>"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "fuzz $name: ${runs:-?} runs in ${seconds}s, no fault"
  else
    echo "fuzz $name: FAILED (log: $log, input kept in $artifacts/)"
    tail -n 40 "$log"
    failed+=("$name")
  fi
done

if ((${#failed[@]})); then
  echo "fuzzers that failed: ${failed[*]}"
  exit 1
fi
