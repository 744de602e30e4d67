#!/usr/bin/env python3
"""A stand-in for build/starvane that fails on purpose, so that the soak's own checks are
seen to catch what they claim to (tools/soak/selftest.sh).

Understands the soak's two calls: `--data-dir D --new-world NAME --seed N` (makes the world
folder, prints its id) and `--headless ... --data-dir D --play ID --script FILE` (plays the
script's frames at FAKE_FPS frames per second, then saves). SOAK_FAKE picks the fault:
  ok       behaves
  crash    dies of SIGSEGV halfway through its second round
  hang     never ends its third round
  badsave  writes a save that is not JSON
  tmpfile  leaves an atomic write's temporary file behind
  leak     grows its memory by a few percent per wall second
  creep    grows its memory slowly and steadily: about 3 % over a round, under the 5 % limit
"""

import json
import os
import signal
import sys
import time
import uuid

FAKE_FPS = 20000


def arg(name):
    args = sys.argv[1:]
    return args[args.index(name) + 1] if name in args else None


def script_frames(path):
    frames = 0
    with open(path) as f:
        for line in f:
            parts = line.split("#")[0].split()
            if parts and parts[0] == "frames":
                frames += int(parts[1])
    return frames


def main():
    fault = os.environ.get("SOAK_FAKE", "ok")
    data = arg("--data-dir")
    if arg("--new-world") is not None:
        world = str(uuid.uuid4())
        os.makedirs(os.path.join(data, "worlds", world))
        with open(os.path.join(data, "worlds", world, "config.txt"), "w") as f:
            json.dump({"FolderId": world, "Seed": int(arg("--seed")), "Playtime": 0,
                       "WorldName": arg("--new-world")}, f)
        print(world)
        return 0
    folder = os.path.join(data, "worlds", arg("--play"))
    count_path = os.path.join(folder, "rounds")
    rounds = int(open(count_path).read()) + 1 if os.path.exists(count_path) else 1
    with open(count_path, "w") as f:
        f.write(str(rounds))
    print("Start loading game...", flush=True)

    seconds = script_frames(arg("--script")) / FAKE_FPS
    hoard, start = [], time.monotonic()
    if fault == "creep":
        ballast = bytearray(os.urandom(1)) * (64 << 20)  # resident, so growth is a few percent
        step = max(1, int(len(ballast) * 0.03 / max(seconds / 0.01, 1)))
    while time.monotonic() - start < seconds or (fault == "hang" and rounds == 3):
        if fault == "crash" and rounds == 2 and time.monotonic() - start > seconds / 2:
            os.kill(os.getpid(), signal.SIGSEGV)
        if fault == "leak":
            hoard.append(bytearray(os.urandom(1)) * (2 << 20))  # touched, so resident
            time.sleep(0.05)
        elif fault == "creep":
            hoard.append(bytearray(os.urandom(1)) * step)
            time.sleep(0.01)
        else:
            time.sleep(0.01)

    with open(os.path.join(folder, "worlddata.txt"), "w") as f:
        f.write("{\"playerHealth\": 100" if fault == "badsave" else "{\"playerHealth\": 100}")
    if fault == "tmpfile":
        open(os.path.join(folder, ".worlddata.txt.tmp.1234"), "w").close()
    print("World saved to: " + os.path.join(folder, "worlddata.txt"), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
