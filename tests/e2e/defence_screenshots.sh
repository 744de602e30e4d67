#!/usr/bin/env bash
# The defence drill offscreen, as tests/e2e/defence.input plays it: a worm chases and bites
# until the astronaut dies, the free respawn keeps half of each stack (1, 2, 7 keep 0, 1, 3),
# a red sphere's bolt fills an empty battery whose turret then shoots the sphere, a beacon is
# the respawn point and is renamed, a crate is opened. Checks the drill's log and pictures.
#   tests/e2e/defence_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$(mktemp -d)}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
rm -f "$out"/defence-*.png
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$data/config"
"$build/starvane" --data-dir "$data" --scene defence-drill --width 1280 --height 720 \
  --script "$here/defence.input" --screenshot-dir "$out" >"$data/log" 2>&1 ||
  { tail -20 "$data/log" >&2; exit 1; }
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
shots=(bite dead deathscreen respawn bolt shot burst beacon-mode beacon-named loot end)
for name in "${shots[@]}"; do
  f="$out/defence-$name.png"
  if [ ! -s "$f" ] || [ "$(stat -c %s "$f")" -lt 30000 ]; then
    echo "missing or empty screenshot: $f" >&2
    exit 1
  fi
done
for pair in "bite dead" "respawn bolt" "bolt shot" "beacon-mode beacon-named" "beacon-named loot"; do
  set -- $pair
  if cmp -s "$out/defence-$1.png" "$out/defence-$2.png"; then
    echo "nothing changed between defence-$1 and defence-$2" >&2
    exit 1
  fi
done
echo "defence screenshots: $out"
