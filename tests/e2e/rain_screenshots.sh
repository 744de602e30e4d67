#!/usr/bin/env bash
# A rain episode offscreen: a new world of seed 4242, tests/e2e/rain.input replayed (the
# opening skipped, F9 pressed), then quit. Checks that the screenshots exist and that the
# rain darkened the ground step by step (darker clouds, puddles), measured in the middle of
# the view, clear of the interface.
#   tests/e2e/rain_screenshots.sh [build-dir] [out-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_begin rain "$@"
world=$(e2e_new_world Drizzle)
e2e_run "$data/log" --play "$world" --width 1280 --height 720 \
  --script "$here/rain.input" --screenshot-dir "$out"
grep -q "Debug rain on" "$data/log" || { echo "F9 started no rain" >&2; exit 1; }
python3 - "$out" <<'PY'
import struct, sys, zlib

# The ground round the astronaut, in pixels from the top-left: no panel or button there.
X0, X1, Y0, Y1 = 300, 1000, 380, 600

def brightness(path):
    data = open(path, "rb").read()
    pos, chunks, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
        elif tag == b"IDAT":
            chunks += body
        pos += 12 + n
    bpp = {2: 3, 6: 4}[kind]
    raw, stride = zlib.decompress(chunks), width * bpp
    prev, total, i = bytearray(stride), 0, 0
    for y in range(height):
        f, row = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = row[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1: row[x] = (row[x] + a) & 255
            elif f == 2: row[x] = (row[x] + b) & 255
            elif f == 3: row[x] = (row[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if Y0 <= y < Y1:
            total += sum(row[x] for x in range(X0 * bpp, X1 * bpp) if x % bpp < 3)
        prev = row
    return total / ((X1 - X0) * (Y1 - Y0) * 3)

out = sys.argv[1]
levels = [brightness(f"{out}/rain-{n}.png") for n in ("before", "fading", "full")]
open(f"{out}/rain-far.png", "rb").close()
print("mean brightness before / fading / full: " + " / ".join(f"{v:.1f}" for v in levels))
if not levels[0] > levels[1] > levels[2]:
    sys.exit("the rain did not darken the planet step by step")
if levels[0] - levels[2] < 10:
    sys.exit("full rain looks hardly different from dry weather")
PY
echo "rain screenshots: $out"
