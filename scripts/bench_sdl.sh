#!/usr/bin/env bash
# Measures the window backend's pace and cost: polls held at 120,000 a second within 1 % over
# 5 s, on under 5 % of one core with a still screen. Runs on SDL's dummy driver, and in a real
# X window under Xvfb where xvfb-run is installed. Exits 1 when a target is missed.
#   scripts/bench_sdl.sh [build-dir]     (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja
fi
cmake --build "$build" --target sdl_benchmarks
bench=$build/tools/benchmarks/sdl_benchmarks
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Prints "name rate error% cpu% frames/s WxH" for each polling run in a JSON report.
summarise() {
  awk -F'[":,]+' '
    /"name":/ { name = $4 }
    /"polls_per_s":/ { rate[name] = $3 }
    /"rate_error_pct":/ { err[name] = $3 }
    /"cpu_pct":/ { cpu[name] = $3 }
    /"frames_per_s":/ { fps[name] = $3 }
    /"image_w":/ { w[name] = $3 }
    /"image_h":/ { h[name] = $3 }
    END {
      for (n in rate) {
        split(n, part, "/")
        printf "%-28s %9.0f %+7.3f %6.2f %6.1f %dx%d\n", part[1], rate[n], err[n], cpu[n], fps[n], w[n], h[n]
      }
    }' "$1" | sort
}

# Fails when the still screen misses the rate or the core share, or a changing one the rate.
check() {
  awk '
    { bad_rate = ($3 > 1 || $3 < -1); bad_cpu = ($1 ~ /Still/ && $4 >= 5) }
    bad_rate || bad_cpu { print "  missed: " $0; missed = 1 }
    END { exit missed }' "$1"
}

status=0
run() {
  local label=$1
  shift
  echo "== $label"
  "$@" --benchmark_filter='Polls' --benchmark_format=json --benchmark_out_format=json \
    --benchmark_out="$out/$label.json" > /dev/null
  summarise "$out/$label.json" > "$out/$label.txt"
  printf "%-28s %9s %7s %6s %6s %s\n" run polls/s error% cpu% fps image
  cat "$out/$label.txt"
  check "$out/$label.txt" || status=1
}

run dummy env SDL_VIDEODRIVER=dummy "$bench"
if command -v xvfb-run > /dev/null; then
  run xvfb xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_VIDEODRIVER=x11 "$bench"
else
  echo "== xvfb: skipped (xvfb-run is not installed)"
fi
echo "== scaler, one full frame"
"$bench" --benchmark_filter='Scale' | grep BM_ || true
exit $status
