#!/usr/bin/env bash
# The defence drill offscreen, as tests/e2e/defence.input plays it: a worm chases and bites
# until the astronaut dies, the free respawn keeps half of each stack (1, 2, 7 keep 0, 1, 3),
# a red sphere's bolt fills an empty battery whose turret then shoots the sphere, a beacon is
# the respawn point and is renamed, a crate is opened. Checks the drill's log and pictures.
#   tests/e2e/defence_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_begin defence "$@"
e2e_run "$data/log" --scene defence-drill --width 1280 --height 720 \
  --script "$here/defence.input" --screenshot-dir "$out"
log="$data/log"
expect() {
  grep -qF "$1" "$log" || { echo "the drill did not log: $1" >&2; tail -30 "$log" >&2; exit 1; }
}
expect "Drill: bitten, health 95"
expect "Drill: the astronaut died"
expect "Drill: respawned with Stone 0, IronOre 1, CopperOre 3"
expect "Drill: the beacon is the respawn point"
expect "Drill: a lightning bolt at a target"
expect "Drill: the battery holds 50"
expect "Drill: the turret fired (shot 1)"
expect "Drill: the red sphere burst"
expect "Drill: the beacon is called Camp"
expect "Drill: the crate opened"
e2e_check_shots bite dead deathscreen respawn bolt shot burst beacon-mode beacon-named loot \
                end
e2e_check_changed "bite dead" "respawn bolt" "bolt shot" "beacon-mode beacon-named" \
                  "beacon-named loot"
echo "defence screenshots: $out"
