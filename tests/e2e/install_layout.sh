#!/bin/sh
# The installed layout: `cmake --install` into a scratch prefix, then the installed binary
# finds its assets (and fonts) there, reports the project's version, and a missing assets
# folder is a clear message and exit code 3, not a crash. Also keeps the manual page and the
# README's command list in step with --help. Run by ctest as package.install_layout:
#   install_layout.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build=$1 source=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" --component game >/dev/null
game=$tmp/prefix/games/starvane
assets=$tmp/prefix/share/games/starvane/assets

# No network and none of the player's own files: a closed local port for the version check.
mkdir -p "$tmp/config/starvane" "$tmp/data"
echo '{"versionUrl": "http://127.0.0.1:9/gamedata.json"}' > "$tmp/config/starvane/config.json"
run() {
  XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" SDL_VIDEODRIVER=offscreen \
    SDL_AUDIODRIVER=dummy "$@" > "$tmp/out" 2>&1
}

run "$game" --headless --frames 3 || fail "the installed game exited $? ($(cat "$tmp/out"))"
grep -qxF "Assets: $assets" "$tmp/out" || fail "installed game did not use $assets: $(cat "$tmp/out")"
grep -q "DejaVu Sans not found" "$tmp/out" && fail "fonts not found through $assets/fonts"
[ -r "$assets/fonts/DejaVuSans.ttf" ] || fail "the fonts link in $assets/fonts is dangling"

run "$game" --version
[ "$(cat "$tmp/out")" = "Starvane $version" ] || fail "--version printed '$(cat "$tmp/out")'"

# Assets gone: the installed game must not borrow the source tree's, nor crash.
mv "$assets" "$assets.gone"
status=0; run "$game" --headless --frames 3 || status=$?
[ "$status" -eq 3 ] || fail "missing assets exited $status, not 3: $(cat "$tmp/out")"
grep -q "cannot find its assets folder (looked in '$assets')" "$tmp/out" ||
  fail "unclear message: $(cat "$tmp/out")"
# ... and --assets names the folder wherever it is; a wrong one is the same clear error.
run "$game" --headless --frames 3 --assets "$assets.gone" || fail "--assets DIR exited $?"
grep -qxF "Assets: $assets.gone" "$tmp/out" || fail "--assets not used: $(cat "$tmp/out")"
status=0; run "$build/starvane" --headless --frames 1 --assets "$tmp/nowhere" || status=$?
[ "$status" -eq 3 ] || fail "a wrong --assets exited $status, not 3"

# Every option --help lists is in the manual page; every option the README shows exists.
"$game" --help | grep -o -- '--[a-z][a-z-]*' | sort -u > "$tmp/help"
for opt in $(cat "$tmp/help"); do
  grep -qF -- "$(echo "$opt" | sed 's/-/\\-/g')" "$source/dist/starvane.6" ||
    fail "the manual page lacks $opt: describe it in dist/starvane.6"
done
for opt in $(grep -o -- 'starvane.* --[a-z][a-z-]*' "$source/README.md" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qxF -- "$opt" "$tmp/help" || fail "README shows $opt, which --help does not know"
done
echo "install layout: ok"
