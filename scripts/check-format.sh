#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ source differs from what .clang-format makes of it.
# scripts/check-format.sh --fix rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${sources[@]}"
  exit 0
fi
# One run over every file; each difference is reported as "FILE:LINE:COL: error: ...".
mapfile -t differ < <(clang-format --dry-run -Werror "${sources[@]}" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if ((${#differ[@]})); then
  echo "not formatted as .clang-format says (scripts/check-format.sh --fix mends them):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "format: ${#sources[@]} files as .clang-format says"
