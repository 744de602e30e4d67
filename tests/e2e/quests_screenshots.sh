#!/usr/bin/env bash
# The first quest offscreen, as a player meets it: a new world of seed 4242 made with
# --new-world, entered with --play, tests/e2e/quests.input replayed (the opening skipped, its
# dialog typed and tapped away, the task panel, the hint's pointers at the screen edge, then
# framing the stones, a stone mined), then quit. Checks the screenshots and that the quit saved
# the world past its opening.
#   tests/e2e/quests_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_begin quests "$@"
world=$(e2e_new_world Landing)
e2e_run "$data/log" --play "$world" --width 1280 --height 720 \
  --script "$here/quests.input" --screenshot-dir "$out"
e2e_check_shots typing dialog panel offscreen hint mined
e2e_check_changed "typing dialog" "dialog panel" "panel offscreen" "offscreen hint" "hint mined"
grep -q "SEND EVENT Gameplay Quest 1" "$data/log" ||
  { echo "passing the opening dialog sent no quest event" >&2; exit 1; }
save="$data/worlds/$world/worlddata.txt"
python3 - "$save" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
if data.get("currentQuest") != 1:
    sys.exit(f"the quit did not save the first task as current: {data.get('currentQuest')}")
stacks = {s["itemID"]: s["count"] for s in data["inventoryData"]}
if stacks.get("1", 0) < 1:  # item 1 is stone (assets/items.json)
    sys.exit(f"the mined stone was not saved: {data['inventoryData']}")
PY
echo "quests screenshots: $out"
