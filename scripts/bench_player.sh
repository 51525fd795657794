#!/usr/bin/env bash
# Measures the game as a player runs it and prints the performance table (markdown):
# headless polling passes of the real screens and a game day (Google Benchmark), then the
# window program under Xvfb driven by xdotool (pace; scan frames drawn, presented and their
# spacing; CPU on the title, the command screen and in a scan, each also as a ratio to a
# baseline window measured in the same run; click-to-frame time, start-up, peak memory).
# Installs Xvfb and xdotool when they are missing (Debian/Ubuntu).
#   scripts/bench_player.sh [build-dir]      (default: build; BENCH_RUNS=N window runs, 3)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${BENCH_RUNS:-3}

missing=()
command -v Xvfb > /dev/null || missing+=(xvfb)
command -v xdotool > /dev/null || missing+=(xdotool)
command -v python3 > /dev/null || missing+=(python3)
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}" >&2
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja > /dev/null
fi
cmake --build "$build" --target game benchmarks window_baseline data > /dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

machine="Measured on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- |
  sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg) at the start,"
machine+=" $(grep -m1 CMAKE_BUILD_TYPE: "$build/CMakeCache.txt" | cut -d= -f2) build"
compiler=$(grep -m1 CMAKE_CXX_COMPILER: "$build/CMakeCache.txt" | cut -d= -f2)
machine+=" with $("$compiler" --version | head -1)."

echo "== headless benchmarks" >&2
DRIFTHAUL_DATA="$build/data" "$build/tools/benchmarks/benchmarks" \
  --benchmark_filter='Polls|GameDay' --benchmark_out="$out/headless.json" \
  --benchmark_out_format=json >&2

players=()
status=0
for ((i = 1; i <= runs; ++i)); do
  echo "== window run $i of $runs" >&2
  # One more try after a failed run (a busy machine can miss a wait).
  for try in 1 2; do
    if python3 "$root/tools/perf/player_bench.py" "$build/game" "$build/data" \
      --baseline "$build/tools/benchmarks/window_baseline" --json "$out/player$i.json" >&2; then
      players+=(--player "$out/player$i.json")
      break
    fi
    if [ "$try" -eq 2 ]; then status=1; fi
  done
done

machine+=" Load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
echo
python3 "$root/tools/perf/bench_table.py" --benchmarks "$out/headless.json" "${players[@]}" \
  --machine "$machine"
exit $status
