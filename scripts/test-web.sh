#!/usr/bin/env bash
# Builds the browser edition and runs the browser tests (tests/web/) in headless Chromium,
# one test file at a time. The reference pictures and states come from the native build's
# headless runner, so scripts/setup.sh runs first. The last line reads
# "browser tests: N passed, N failed"; the status is 1 when any failed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh
cd tests/web
npm ci --no-audit --no-fund --loglevel=error

tap=$(mktemp)
trap 'rm -f "$tap"' EXIT
passed=0
failed=0
for file in *.test.mjs; do
  : >"$tap"
  status=0
  node --test --test-reporter=spec --test-reporter-destination=stdout \
    --test-reporter=tap --test-reporter-destination="$tap" "$file" || status=$?
  pass=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$tap" | tail -n 1)
  fail=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$tap" | tail -n 1)
  # A file that could not run at all counts as one failure.
  if [ -z "$pass" ] || { [ "$status" -ne 0 ] && [ "${fail:-0}" -eq 0 ]; }; then
    pass=${pass:-0}
    fail=$((${fail:-0} + 1))
  fi
  passed=$((passed + pass))
  failed=$((failed + fail))
done
echo "browser tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
