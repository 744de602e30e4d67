#!/usr/bin/env bash
# A camp built offscreen, as a player builds it: a new world of seed 4242 made with
# --new-world and given the blueprints and materials of a solar panel, a battery and a
# workbench (what the first quests unlock and have the player mine and craft), entered with --play, tests/e2e/buildings.input
# replayed (the three placed around the astronaut, the battery filling, the battery
# demolished), then quit. Checks the screenshots and the save the quit wrote (the panel and
# the workbench with their energy Extras, no battery, the materials paid), then enters the
# world again and checks the next save holds the same layout.
#   tests/e2e/buildings_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_begin buildings "$@"
world=$(e2e_new_world Camp)
save="$data/worlds/$world/worlddata.txt"
# Items 1 stone, 4 carbon, 10 iron plate, 11 copper wire (assets/items.json).
cat >"$save" <<'JSON'
{"buildingsData":[],"inventoryData":[{"itemID":"1","count":40},{"itemID":"4","count":10},{"itemID":"10","count":20},{"itemID":"11","count":20}],"blueprintData":[{"id":"Workbench"},{"id":"SolarPanel"},{"id":"Battery"}],"currentQuest":0,"playerHealth":100}
JSON
e2e_run "$data/log" --play "$world" --width 1280 --height 720 \
  --script "$here/buildings.input" --screenshot-dir "$out"
e2e_check_shots start menu preview placed powered \
                marked demolished
e2e_check_changed "start menu" "menu preview" "preview placed" "placed powered" "marked demolished"
cp "$save" "$data/first.txt"
python3 - "$save" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
ids = [b["id"] for b in data["buildingsData"]]
if ids != ["SolarPanel", "Workbench"]:
    sys.exit(f"the save does not hold the panel and the workbench alone: {ids}")
idle = {"SolarPanel": {"energy": 0},
        "Workbench": {"energy": 0, "craftingItem": {"craftId": -1, "time": -1}}}
for b in data["buildingsData"]:
    if json.loads(b["Extras"]) != idle[b["id"]]:
        sys.exit(f"unexpected Extras of {b['id']}: {b['Extras']}")
stacks = {s["itemID"]: s["count"] for s in data["inventoryData"]}
# Paid: panel 3 plate + 4 wire, battery 2 plate + 4 wire + 3 carbon, workbench 10 stone.
if stacks != {"1": 30, "4": 7, "10": 15, "11": 12}:
    sys.exit(f"the buildings were not paid as they cost: {stacks}")
# The main branch's "build Workbench" (quest 2) heard the build and moved on.
if data["currentQuest"] < 3:
    sys.exit(f"the quests did not hear the workbench built: quest {data['currentQuest']}")
if [b["id"] for b in data["blueprintData"]] != ["Workbench", "SolarPanel", "Battery"]:
    sys.exit(f"unexpected blueprints: {data['blueprintData']}")
PY
# In again: the buildings come back where they stood, the save after it holds the same.
printf 'wait 20\nquit\n' >"$data/again.input"
e2e_run "$data/log2" --play "$world" --width 640 --height 360 --script "$data/again.input"
python3 - "$data/first.txt" "$save" <<'PY'
import json, sys
first, again = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:])
if first["buildingsData"] != again["buildingsData"] or first["blueprintData"] != again["blueprintData"]:
    sys.exit(f"the reloaded layout differs:\n{first['buildingsData']}\n{again['buildingsData']}")
PY
echo "buildings screenshots: $out"
