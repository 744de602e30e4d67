#!/usr/bin/env bash
# The first loop of play offscreen, as a player runs the game: a new world of seed 4242 made
# with --new-world, entered with --play, tests/e2e/mining.input replayed (the opening
# skipped, a stone mined until it breaks, the inventory opened and closed), then quit.
# Checks the screenshots and the save the quit wrote: at least five stone.
#   tests/e2e/mining_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$(mktemp -d)}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
rm -f "$out"/mining-*.png
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$data/config"
world=$("$build/starvane" --data-dir "$data" --new-world Quarry --seed 4242)
"$build/starvane" --fixed-step --data-dir "$data" --play "$world" --width 1280 --height 720 \
  --script "$here/mining.input" --screenshot-dir "$out" >"$data/log" 2>&1 ||
  { tail -20 "$data/log" >&2; exit 1; }
shots=(mining-ores mining-laser mining-break mining-iron mining-inventory mining-closed)
for name in "${shots[@]}"; do
  f="$out/$name.png"
  if [ ! -s "$f" ] || [ "$(stat -c %s "$f")" -lt 30000 ]; then
    echo "missing or empty screenshot: $f" >&2
    exit 1
  fi
done
for pair in "ores laser" "laser break" "break inventory" "inventory closed"; do
  set -- $pair
  if cmp -s "$out/mining-$1.png" "$out/mining-$2.png"; then
    echo "nothing changed between mining-$1 and mining-$2" >&2
    exit 1
  fi
done
save="$data/worlds/$world/worlddata.txt"
python3 - "$save" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
stacks = {s["itemID"]: s["count"] for s in data["inventoryData"]}
# Item 1 is stone (assets/items.json): one stone mined until it broke.
if stacks.get("1", 0) < 5:
    sys.exit(f"the quit did not save the mined ore: {data['inventoryData']}")
if "playerPosition" not in data or "playerRotation" not in data:
    sys.exit("the quit did not save where the astronaut stood")
PY
echo "mining screenshots: $out"
