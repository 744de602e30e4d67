#!/usr/bin/env bash
# Renders the gameplay scene off screen (started on its own, so no world and no cutscene),
# replays tests/e2e/gameplay.input and checks its screenshots: each has a picture in it, the
# tap, the pinch and the drag each changed the view, and the pause screen differs from play.
#   tests/e2e/gameplay_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$(mktemp -d)}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
rm -f "$out"/gameplay-*.png
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/starvane" --scene gameplay \
  --data-dir "$data" --script "$here/gameplay.input" --screenshot-dir "$out" >"$data/log" 2>&1 ||
  { tail -20 "$data/log" >&2; exit 1; }
shots=(gameplay-standing gameplay-walking gameplay-zoomed gameplay-orbited gameplay-found
       gameplay-paused)
for name in "${shots[@]}"; do
  f="$out/$name.png"
  if [ ! -s "$f" ]; then
    echo "missing screenshot: $f" >&2
    exit 1
  fi
  size=$(stat -c %s "$f")
  if [ "$size" -lt 30000 ]; then
    echo "screenshot looks empty ($size bytes): $f" >&2
    exit 1
  fi
done
for pair in "standing walking" "walking zoomed" "zoomed orbited" "found paused"; do
  set -- $pair
  if cmp -s "$out/gameplay-$1.png" "$out/gameplay-$2.png"; then
    echo "nothing changed between gameplay-$1 and gameplay-$2" >&2
    exit 1
  fi
done
echo "gameplay screenshots: $out"
