#!/usr/bin/env bash
# A flight offscreen, as a player flies: a new world of seed 4242 made with --new-world, at
# the quest "Board the ship", with a ship standing empty some ten units from the astronaut
# on Verdant and four fuel cells in the inventory; entered with --play, tests/e2e/flight.input
# replayed (aboard, three cells into the tank, take-off, orbit, Dune chosen on the carousel,
# the landing, out beside the ship), then quit. Checks the screenshots and the save the
# quit wrote: the player and the ship on Dune, two units in the tank, one cell left, and the
# quests past "enter Ship", "onorbit" and "on p_dune".
#   tests/e2e/flight_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_begin flight "$@"
world=$(e2e_new_world Voyage)
save="$data/worlds/$world/worlddata.txt"
# Item 14 is the fuel cell (assets/items.json); quest 25 is "enter Ship" (assets/quests.json).
# The ship stands upright on the lowland east of the spawn point.
cat >"$save" <<'JSON'
{"buildingsData":[{"id":"Ship","position":["-1.28","4.25","-21.45"],"rotation":["78.82","183.41",""],"Extras":"{\"currentFuel\":0}"}],"inventoryData":[{"itemID":"14","count":4}],"blueprintData":[{"id":"Ship"}],"currentQuest":25,"playerHealth":100,"playerSpawnpoint":["-7.13","4.41","-20.23"],"playerPosition":["-7.13","4.41","-20.23"],"playerRotation":["","",""]}
JSON
e2e_run "$data/log" --play "$world" --width 1280 --height 720 \
  --script "$here/flight.input" --screenshot-dir "$out"
e2e_check_shots start boarded fueled takeoff ad orbit \
                carousel landing landed out
e2e_check_changed "start boarded" "boarded fueled" "fueled takeoff" "orbit carousel" \
                  "carousel landing" "landed out"
python3 - "$save" <<'PY'
import json, math, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
vec = lambda v: [float(c) if c else 0.0 for c in v]
dune, verdant = (170, 25, 60), (0, 0, 0)
near = lambda p, c, r: abs(math.dist(p, c) - r) < 1.5
player = vec(data["playerPosition"])
if not near(player, dune, 28):
    sys.exit(f"the save does not put the player on Dune: {player}")
ships = [b for b in data["buildingsData"] if b["id"] == "Ship"]
if len(ships) != 1 or not near(vec(ships[0]["position"]), dune, 28):
    sys.exit(f"the ship did not land on Dune: {ships}")
if json.loads(ships[0]["Extras"]) != {"currentFuel": 2}:
    sys.exit(f"three cells in, one burnt: {ships[0]['Extras']}")
apart = math.dist(player, vec(ships[0]["position"]))
if not 1.5 < apart < 6:
    sys.exit(f"the player did not step out beside the ship: {apart:.2f} units away")
stacks = {s["itemID"]: s["count"] for s in data["inventoryData"]}
if stacks.get("14") != 1:
    sys.exit(f"the refuel did not take three cells: {data['inventoryData']}")
if data["currentQuest"] < 28:
    sys.exit(f"the quests did not hear the boarding, the orbit and the landing: {data['currentQuest']}")
PY
echo "flight screenshots: $out"
