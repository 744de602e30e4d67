#!/usr/bin/env bash
# The first minutes of a new player, replayed offscreen in English, German and Russian, in
# landscape (1280 x 720) and portrait (720 x 1280): a first start (what's new, the main
# screen, creating a world, its loading screen), then a world of seed 4242 played (the opening
# skipped, VEGA's first words, the planet, a walk the camera follows, a stone mined, the
# inventory, the pause screen, the way back to the menu and the world list). The language
# comes from the system's, as on a first start. No version server is reachable: the menu
# says nothing about it. Each replay shows the same pictures. Screenshots: <out>/<lang>-<landscape|portrait>-<step>.png
#   tests/e2e/first_minutes.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="$(mkdir -p "${2:-first-minutes}" && cd "${2:-first-minutes}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Each step waits for what it taps (and for the loading screen, "Backdrop", to go) and taps it
# by name (`tapon`: an interface element, or the stone nearest the camera), so the sessions
# reach the same screens in both orientations whatever the start view shows; only the walk
# goes to a point of the view. Frames step 1/60 s.
menu_input() {  # prefix
  cat <<IN
waitfor News 3000
frames 180
screenshot $1-news
tapon Close
frames 48
screenshot $1-main
tapon Play
frames 90
screenshot $1-create
tapon Create
frames 60
screenshot $1-loading
frames 240
quit
IN
}
play_input() {  # prefix walk-x walk-y
  cat <<IN
waitfor SkipButton 3000
waitgone Backdrop 3000
tapon SkipButton
waitfor FullScreen 1200
frames 180
screenshot $1-vega
tapon FullScreen
waitgone FullScreen 600
frames 120
screenshot $1-planet
tap $2 $3
frames 72
screenshot $1-walk
frames 360
screenshot $1-walked
tapon ore_stone
frames 360
screenshot $1-mining
tapon InventoryButton
frames 90
screenshot $1-inventory
tapon CloseButton
frames 60
tapon PauseButton
frames 60
screenshot $1-pause
tapon ExitButton
frames 18
screenshot $1-leaving
waitfor Play 1200
waitgone Backdrop 1200
frames 30
screenshot $1-menu-again
tapon Play
frames 90
screenshot $1-worlds
quit
IN
}

for lang in en de ru; do
  case $lang in en) locale=en_US.UTF-8 ;; de) locale=de_DE.UTF-8 ;; ru) locale=ru_RU.UTF-8 ;; esac
  for orientation in landscape portrait; do
    home="$tmp/$lang-$orientation"
    mkdir -p "$home/config"
    # An address where nothing answers: the offline case.
    mkdir -p "$home/config/starvane"
    printf '{"versionUrl": "http://127.0.0.1:9/gamedata.json"}' > "$home/config/starvane/config.json"
    run() {
      LC_ALL=$locale LANG=$locale XDG_CONFIG_HOME="$home/config" \
        "$build/starvane" --fixed-step --data-dir "$home/data" "$@" --screenshot-dir "$out" >>"$home/log" 2>&1 ||
        { tail -20 "$home/log" >&2; exit 1; }
    }
    p="$lang-$orientation"
    menu_input "$p" > "$home/menu.input"
    if [ $orientation = landscape ]; then
      size=(--width 1280 --height 720)
      play_input "$p" 900 520 > "$home/play.input"
    else
      size=(--width 720 --height 1280)
      play_input "$p" 500 800 > "$home/play.input"
    fi
    run "${size[@]}" --script "$home/menu.input"
    world=$(LC_ALL=$locale XDG_CONFIG_HOME="$home/config" "$build/starvane" --data-dir "$home/data" \
      --new-world Quarry --seed 4242 2>>"$home/log")
    run "${size[@]}" --play "$world" --script "$home/play.input"
    if grep -q "verChkErr\|Could not check" "$home/log"; then echo "offline check spoke: $p" >&2; fi
    # A step that found nothing to tap would leave the rest of the session off its screens.
    if grep "Input script" "$home/log" >&2; then exit 1; fi
  done
done
echo "first-minutes screenshots: $out"
