#!/usr/bin/env bash
# The first loop of play offscreen, as a player runs the game: a new world of seed 4242 made
# with --new-world, entered with --play, tests/e2e/mining.input replayed (the opening
# skipped, a stone by the spawn point mined until it breaks, the inventory opened and closed), then quit.
# Checks the screenshots and the save the quit wrote: at least five stone.
#   tests/e2e/mining_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_begin mining "$@"
world=$(e2e_new_world Quarry)
e2e_run "$data/log" --fixed-step --play "$world" --width 1280 --height 720 \
  --script "$here/mining.input" --screenshot-dir "$out"
e2e_check_shots ores laser break iron inventory closed
e2e_check_changed "ores laser" "laser break" "break inventory" "inventory closed"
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
