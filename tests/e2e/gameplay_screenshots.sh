#!/usr/bin/env bash
# Renders the gameplay scene off screen (started on its own, so no world and no cutscene),
# replays tests/e2e/gameplay.input and checks its screenshots: each has a picture in it, the
# tap, the pinch and the drag each changed the view, and the pause screen differs from play.
#   tests/e2e/gameplay_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_begin gameplay "$@"
e2e_run "$data/log" --scene gameplay --script "$here/gameplay.input" --screenshot-dir "$out"
e2e_check_shots standing walking zoomed orbited found paused
e2e_check_changed "standing walking" "walking zoomed" "zoomed orbited" "found paused"
echo "gameplay screenshots: $out"
