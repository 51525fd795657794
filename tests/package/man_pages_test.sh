#!/usr/bin/env bash
# The manual pages render without a warning from groff or man, and whatis finds their names.
#   man_pages_test.sh MAN_DIR GAME_PROGRAM
set -euo pipefail
man_dir=$1
usage=$("$2" --help)
failed=0
for page in drifthaul drifthaul-mapmaker drifthaul-headless; do
  file=$man_dir/$page.6
  warnings=$(LC_ALL=C.UTF-8 groff -ww -z -t -man "$file" 2>&1)
  # At a common terminal width and a narrow one, where long paths must still fit their lines.
  for width in 80 60; do
    warnings+=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -l "$file.gz" 2>&1 >/dev/null)
  done
  if [ -n "$warnings" ]; then
    echo "$page: warnings:"
    echo "$warnings"
    failed=1
  fi
  if ! lexgrog "$file" | grep -q "\"$page - "; then
    echo "$page: lexgrog finds no NAME line naming it:"
    lexgrog "$file" || true
    failed=1
  fi
  # The page names each option the game's usage lists (the map maker shares them).
  if [ "$page" != drifthaul-headless ]; then
    for option in $(grep -o -- '--[a-z-]*' <<<"$usage" | sort -u); do
      roff_option=${option//-/\\-}
      grep -qF -- "\\fB$roff_option\\fR" "$file" || { echo "$page: $option missing"; failed=1; }
    done
  fi
done
exit $failed
