#!/usr/bin/env bash
# Builds the Windows edition with its tests (scripts/build-windows.sh) and runs them under Wine,
# in a Wine folder of their own made afresh for the run. CMake options after the command go to
# the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${WINDOWS_BUILD_DIR:-build-windows}
export WINEPREFIX=$PWD/$build_dir/wine-tests
export WINEDEBUG=-all
rm -rf "$WINEPREFIX"
mkdir -p "$build_dir"
WINDOWS_BUILD_DIR=$build_dir scripts/build-windows.sh -DDH_TESTS=ON "$@"

# Tests that only make sense on Linux, left out by name:
linux_only=(
  ManualPagesRender  # the manual pages, rendered by man (groff)
  DebianPackage      # the .deb
  # symbolic links, which Windows makes only with a privilege (Wine not at all)
  PlayDirLinksTest
  RecordingRulesTest.ATestScriptWritesOnlyPlainNamesInTheOutputDirectory
)
pattern=$(
  IFS='|'
  echo "^(${linux_only[*]})"
)
# One Wine server for the whole run: an idle server ends after a few seconds, and a test that
# starts while it is ending can fail before printing a line. A server the build started is
# still running for a few seconds, and a second one would not start: wait for it to end first.
# Wine's own services start with the server's first program and live as long as it does; they
# are started here, on /dev/null, since a test's output pipe they held would keep ctest waiting.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -w
/usr/lib/wine/wineserver -p
/usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
status=0
# Wine on a loaded machine now and then fails to start a program at all; a test that fails runs
# once more, and a real fault fails both times (the same tests run natively before this).
ctest --test-dir "$build_dir" -j "${DH_JOBS:-8}" --output-on-failure --repeat until-pass:2 \
  -E "$pattern" || status=$?
/usr/lib/wine/wineserver -k 2>/dev/null || true  # this run's Wine folder only
exit $status
