#!/usr/bin/env bash
# The first quest offscreen, as a player meets it: a new world of seed 4242 made with
# --new-world, entered with --play, tests/e2e/quests.input replayed (the opening skipped, its
# dialog typed and tapped away, the task panel, the hint's pointers at the screen edge, then
# framing the stones, a stone mined), then quit. Checks the screenshots and that the quit saved
# the world past its opening.
#   tests/e2e/quests_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$(mktemp -d)}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
rm -f "$out"/quests-*.png
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$data/config"
world=$("$build/starvane" --data-dir "$data" --new-world Landing --seed 4242)
"$build/starvane" --data-dir "$data" --play "$world" --width 1280 --height 720 \
  --script "$here/quests.input" --screenshot-dir "$out" >"$data/log" 2>&1 ||
  { tail -20 "$data/log" >&2; exit 1; }
shots=(quests-typing quests-dialog quests-panel quests-offscreen quests-hint quests-mined)
for name in "${shots[@]}"; do
  f="$out/$name.png"
  if [ ! -s "$f" ] || [ "$(stat -c %s "$f")" -lt 30000 ]; then
    echo "missing or empty screenshot: $f" >&2
    exit 1
  fi
done
for pair in "typing dialog" "dialog panel" "panel offscreen" "offscreen hint" "hint mined"; do
  set -- $pair
  if cmp -s "$out/quests-$1.png" "$out/quests-$2.png"; then
    echo "nothing changed between quests-$1 and quests-$2" >&2
    exit 1
  fi
done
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
