#!/usr/bin/env bash
# A workshop built offscreen: a new world of seed 4242 given the blueprints and materials of
# a drill, a solar panel, a battery and a workbench, tests/e2e/crafting.input replayed (the
# four placed, an instant craft bought with the simulated rewarded ad, the drill left to fill
# and collected by walking to it), then quit. Checks the screenshots and the save (the station
# payloads, the plates crafted, the drill's store in the inventory).
# Enters again with tests/e2e/crafting_again.input (a 30 s craft, quit 10 s into it: the save
# holds the craft with about 20 s left), then once more without input: the craft resumes and
# ends, and the next save has the plates and an idle workbench.
#   tests/e2e/crafting_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$(mktemp -d)}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
rm -f "$out"/crafting-*.png
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$data/config"
world=$("$build/starvane" --data-dir "$data" --new-world Works --seed 4242 | tail -1)
save="$data/worlds/$world/worlddata.txt"
# Items 1 stone, 2 iron ore, 3 copper ore, 4 carbon, 10 iron plate, 11 copper wire, 13 circuit.
cat >"$save" <<'JSON'
{"buildingsData":[],"inventoryData":[{"itemID":"1","count":60},{"itemID":"2","count":24},{"itemID":"3","count":12},{"itemID":"4","count":10},{"itemID":"10","count":30},{"itemID":"11","count":20},{"itemID":"13","count":4}],"blueprintData":[{"id":"Workbench"},{"id":"SolarPanel"},{"id":"Battery"},{"id":"Drill"}],"currentQuest":0,"playerHealth":100}
JSON
run() {
  "$build/starvane" --data-dir "$data" --play "$world" --width 1280 --height 720 \
    --script "$1" --screenshot-dir "$out" >"$data/log" 2>&1 || { tail -20 "$data/log" >&2; exit 1; }
}
check() { python3 - "$save" "$@"; }
run "$here/crafting.input"
ore="$data/ore"
for name in crafting-drill-preview crafting-menu crafting-instant crafting-crafted crafting-drill-full \
  crafting-drill-collected; do
  f="$out/$name.png"
  if [ ! -s "$f" ] || [ "$(stat -c %s "$f")" -lt 30000 ]; then
    echo "missing or empty screenshot: $f" >&2
    exit 1
  fi
done
check "$ore" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
extras = {b["id"]: json.loads(b["Extras"]) for b in data["buildingsData"]}
if sorted(extras) != ["Battery", "Drill", "SolarPanel", "Workbench"]:
    sys.exit(f"unexpected buildings: {sorted(extras)}")
if extras["Workbench"] != {"energy": 0, "craftingItem": {"craftId": -1, "time": -1}}:
    sys.exit(f"the workbench is not saved idle: {extras['Workbench']}")
if extras["Drill"] != {"energy": 0, "minedItems": []}:  # its store was collected
    sys.exit(f"the drill is not saved empty and unpowered: {extras['Drill']}")
stacks = {s["itemID"]: s["count"] for s in data["inventoryData"]}
# 30 plates - 6 (drill) - 3 (panel) - 2 (battery) + 4 crafted at once from 6 iron ore.
if stacks.get("10") != 23:
    sys.exit(f"the instant craft did not pay and deliver: {stacks}")
# The drill's store (iron ore and stone in its reach) came in on top of 24 - 6 iron ore and
# 60 - 6 (drill) - 10 (workbench) stone.
ore, stone = stacks.get("2", 0), stacks.get("1", 0)
if ore < 18 or stone < 44 or ore + stone <= 18 + 44:
    sys.exit(f"walking to the drill did not collect its store: {stacks}")
open(sys.argv[2], "w").write(str(ore))
PY
run "$here/crafting_again.input"
check <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
bench = [json.loads(b["Extras"]) for b in data["buildingsData"] if b["id"] == "Workbench"][0]
item = bench["craftingItem"]
if item["craftId"] != 0 or not 15 <= item["time"] <= 25:
    sys.exit(f"the workbench was not saved mid-craft with about 20 s left: {bench}")
PY
printf 'frames 1800\nscreenshot crafting-resumed\nquit\n' >"$data/resume.input"
run "$data/resume.input"
check "$ore" <<'PY'
import json, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
bench = [json.loads(b["Extras"]) for b in data["buildingsData"] if b["id"] == "Workbench"][0]
if bench["craftingItem"] != {"craftId": -1, "time": -1}:
    sys.exit(f"the resumed craft did not end: {bench}")
stacks = {s["itemID"]: s["count"] for s in data["inventoryData"]}
if stacks.get("10") != 27 or stacks.get("2") != int(open(sys.argv[2]).read()) - 6:
    sys.exit(f"the resumed craft did not deliver its plates once: {stacks}")
PY
echo "crafting screenshots: $out"
