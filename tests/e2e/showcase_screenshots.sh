#!/usr/bin/env bash
# Renders the showcase scene off screen, replays tests/e2e/showcase.input and checks that it
# wrote its three screenshots with a picture in them (a blank frame compresses to a few KB).
#   tests/e2e/showcase_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
rm -f "$out"/showcase-*.png
SDL_VIDEODRIVER=offscreen "$build/starvane" --scene showcase --script "$here/showcase.input" \
  --screenshot-dir "$out"
for name in showcase-start showcase-turned showcase-zoomed; do
  f="$out/$name.png"
  if [ ! -s "$f" ]; then
    echo "missing screenshot: $f" >&2
    exit 1
  fi
  size=$(stat -c %s "$f")
  if [ "$size" -lt 50000 ]; then
    echo "screenshot looks empty ($size bytes): $f" >&2
    exit 1
  fi
done
if cmp -s "$out/showcase-start.png" "$out/showcase-turned.png"; then
  echo "the drag did not turn the camera" >&2
  exit 1
fi
echo "showcase screenshots: $out"
