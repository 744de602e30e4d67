#!/usr/bin/env bash
# The first minutes of a new player, replayed offscreen in English, German and Russian, in
# landscape (1280 x 720) and portrait (720 x 1280): a first start (what's new, the main
# screen, creating a world, its loading screen), then a world of seed 4242 played (the opening
# skipped, VEGA's first words, the planet, a walk the camera follows, a stone mined, the
# inventory, the pause screen, the way back to the menu and the world list). The language
# comes from the system's, as on a first start. No version server is reachable: the menu
# says nothing about it. Frames step 1/60 s, so each replay shows the same pictures. Screenshots: <out>/<lang>-<landscape|portrait>-<step>.png
#   tests/e2e/first_minutes.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="$(mkdir -p "${2:-first-minutes}" && cd "${2:-first-minutes}" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Points per orientation: first start, then play. Pixels from the top-left corner.
menu_input() {  # prefix play-x play-y create-x create-y news-close-x news-close-y
  cat <<IN
wait 3
screenshot $1-news
tap $6 $7
wait 0.8
screenshot $1-main
tap $2 $3
wait 1.5
screenshot $1-create
tap $4 $5
wait 1.0
screenshot $1-loading
wait 4
quit
IN
}
play_input() {  # prefix skip walk(x y) ore(x y) inventory(x y) close(x y) pause(x y) exit(x y) play(x y)
  cat <<IN
wait 6
tap $2 $3
wait 13
screenshot $1-vega
tap $2 $3
wait 2
screenshot $1-planet
tap $4 $5
wait 1.2
screenshot $1-walk
wait 6
screenshot $1-walked
tap $6 $7
wait 6
screenshot $1-mining
tap $8 $9
wait 1.5
screenshot $1-inventory
tap ${10} ${11}
wait 1
tap ${12} ${13}
wait 1
screenshot $1-pause
tap ${14} ${15}
wait 0.3
screenshot $1-leaving
wait 4
screenshot $1-menu-again
tap ${16} ${17}
wait 1.5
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
    if [ $orientation = landscape ]; then
      size=(--width 1280 --height 720)
      menu_input "$p" 342 284 342 464 736 550 > "$home/menu.input"
      play_input "$p" 1134 656 900 520 30 488 142 652 1104 83 68 66 640 392 342 284 > "$home/play.input"
    else
      size=(--width 720 --height 1280)
      menu_input "$p" 360 888 360 934 450 873 > "$home/menu.input"
      play_input "$p" 603 1228 500 800 190 1140 114 1226 579 67 54 54 360 666 360 888 > "$home/play.input"
    fi
    run "${size[@]}" --script "$home/menu.input"
    world=$(LC_ALL=$locale XDG_CONFIG_HOME="$home/config" "$build/starvane" --data-dir "$home/data" \
      --new-world Quarry --seed 4242 2>>"$home/log")
    run "${size[@]}" --play "$world" --script "$home/play.input"
    if grep -q "verChkErr\|Could not check" "$home/log"; then echo "offline check spoke: $p" >&2; fi
  done
done
echo "first-minutes screenshots: $out"
