#!/usr/bin/env bash
# The Debian package as a player gets it: made by CPack from this build into a temporary
# directory, its fields and content checked, lintian without errors, the metadata valid, and
# its programs, unpacked into a temporary root (never installed into this system), starting in a
# temporary play directory and playing a short headless script in a copy of its data.
#   debian_package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$work/out/drifthaul_${version}_amd64.deb
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = drifthaul ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
for library in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  field Depends | grep -q "$library (>= " || fail "Depends lacks $library: $(field Depends)"
done

# Content: everything in its place, and nothing in the places installs used before.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/content"
for file in /usr/games/drifthaul /usr/games/drifthaul-mapmaker /usr/games/drifthaul-headless \
  /usr/share/games/drifthaul/system1.fnt /usr/share/games/drifthaul/dhdata.txt \
  /usr/share/applications/drifthaul.desktop /usr/share/applications/drifthaul-mapmaker.desktop \
  /usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/drifthaul.png \
  /usr/share/man/man6/{drifthaul,drifthaul-mapmaker,drifthaul-headless}.6.gz \
  /usr/share/metainfo/io.github.drifthaul.Drifthaul.metainfo.xml \
  /usr/share/doc/drifthaul/copyright /usr/share/doc/drifthaul/changelog.gz \
  /usr/share/doc/drifthaul/guide.md; do
  grep -qxF "$file" "$work/content" || fail "the package lacks $file"
done
data_in_package=$(grep -c '^/usr/share/games/drifthaul/[^/]\+$' "$work/content" || true)
[ "$data_in_package" -eq "$(find "$build/data" -maxdepth 1 -type f | wc -l)" ] ||
  fail "$data_in_package data files in the package, not those of $build/data"
grep -E '^/usr/(bin|local)/|/share/drifthaul/' "$work/content" && fail "files outside their places"

# lintian: errors fail; warnings and notes are shown.
if ! lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1; then
  fail "lintian reports errors"
fi
grep -E '^[EWI]:' "$work/lintian.log" || true

# Unpacked into a temporary root.
root=$work/root
dpkg-deb -x "$deb" "$root"
cmp "$root/usr/share/doc/drifthaul/copyright" "$(dirname "$0")/../../LICENSE" ||
  fail "the copyright file is not the licence"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
grep -qx 'Exec=/usr/games/drifthaul' "$root/usr/share/applications/drifthaul.desktop" ||
  fail "the desktop entry does not start /usr/games/drifthaul"
zcat "$root/usr/share/doc/drifthaul/changelog.gz" | head -1 | grep -qF "drifthaul ($version)" ||
  fail "the changelog does not begin with $version"
# The player's guide: how to play, the keys (the window's F1 among them), where files live.
for part in '## How to play' '| F1 |' '## Where files live' '## The map maker'; do
  grep -qF "$part" "$root/usr/share/doc/drifthaul/guide.md" || fail "the guide lacks \"$part\""
done

# The unpacked game finds the data beside it and reads it in place, leaving the player's play
# directory with the player's files only (on SDL's display-less driver, closed by SIGTERM once
# its title screen is up and recorded); the unpacked runner then plays a short script in a copy
# of the installed data.
mkdir -p "$work/home" "$work/here"
play=$work/home/.local/share/drifthaul
run() { (cd "$work/here" && env -i PATH=/usr/bin:/bin HOME="$work/home" "$@"); }
run "$root/usr/games/drifthaul" --version >"$work/version.txt" || fail "--version failed"
grep -qx "drifthaul $version" "$work/version.txt" || fail "--version: $(cat "$work/version.txt")"
(cd "$work/here" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" SDL_VIDEODRIVER=dummy \
  "$root/usr/games/drifthaul") 2>"$work/game.txt" &
game=$!
for _ in $(seq 600); do
  [ -s "$play/recordings/last-game.script" ] || ! kill -0 "$game" 2>/dev/null && break
  sleep 0.05
done
kill -TERM "$game" 2>/dev/null || true
wait "$game" || fail "the packaged game ended with status $?: $(cat "$work/game.txt")"
[ -s "$play/recordings/last-game.script" ] || fail "the game did not start: $(cat "$work/game.txt")"
[ -z "$(find "$play" -maxdepth 1 -type f ! -name '.*')" ] ||
  fail "data copied into the play directory: $(ls "$play")"
[ -z "$(ls "$work/here")" ] || fail "files where the game was started: $(ls "$work/here")"

cp -r "$root/usr/share/games/drifthaul" "$work/data"
cat >"$work/data/start.script" <<'SCRIPT'
wait "new game"
click "new game"
wait "navigate"
state state.txt
end
SCRIPT
if (cd "$work/data" && env -i PATH=/usr/bin:/bin HOME="$work/home" \
  "$root/usr/games/drifthaul-headless" game start.script >"$work/run.txt" 2>&1); then
  grep -q '^ship.name=' "$work/data/state.txt" || fail "no game state written"
else
  cat "$work/run.txt"
  fail "the packaged headless runner failed"
fi

[ "$failed" -eq 0 ] && echo "the package drifthaul_${version}_amd64.deb is complete"
exit $failed
