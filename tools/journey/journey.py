#!/usr/bin/env python3
"""The journey: a new world played by the game's autopilot (starvane --autopilot), headless
on the fixed 1/60 s step, quest by quest. Prints one line per completed quest (index, game
minutes, wall seconds) and the totals; exits non-zero with the stuck quest's index and a
screenshot of the world as it was saved when no quest is completed within --stuck game
minutes. --restarts N kills the game at N random moments and goes on from the world's save
in a new process each time."""
import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

QUEST = re.compile(r"^journey quest=(\d+) game_minutes=([\d.]+) wall_seconds=([\d.]+)")
TOTALS = re.compile(r"^journey totals game_minutes=([\d.]+) wall_seconds=[\d.]+ deaths=(\d+) "
                    r"mined=(\d+) buildings=(\d+) (\w+)(?:=(\d+))?")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("seed", nargs="?", type=int, default=1)
    ap.add_argument("--binary", default="build/starvane")
    ap.add_argument("--until", type=int, default=-1, help="stop after this quest index")
    ap.add_argument("--stuck", type=float, default=15.0, help="game minutes without a quest")
    ap.add_argument("--restarts", type=int, default=0)
    ap.add_argument("--data-dir", help="keep the world here (default: a temporary folder)")
    ap.add_argument("--shots", default="journey-shots", help="folder for the stuck screenshot")
    a = ap.parse_args()
    data = a.data_dir or tempfile.mkdtemp(prefix="journey-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=os.path.join(data, "config"))
    world = subprocess.run([a.binary, "--data-dir", data, "--new-world", f"Journey {a.seed}",
                            "--seed", str(a.seed)], env=env, check=True, capture_output=True,
                           text=True).stdout.strip().splitlines()[-1]
    rng = random.Random(a.seed)
    kills_left = a.restarts
    wall0 = time.monotonic()
    game_before = 0.0  # game minutes of the processes before this one
    deaths = mined = 0
    run = 0
    while True:
        run += 1
        cmd = [a.binary, "--headless", "--data-dir", data, "--play", world, "--autopilot",
               "--autopilot-stuck", str(a.stuck)]
        if a.until >= 0:
            cmd += ["--autopilot-until", str(a.until)]
        log = open(os.path.join(data, f"run-{run}.log"), "w")
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=log, text=True)
        # A kill lands a few quests in: after 1 to 4 completed quests of this process.
        kill_after = rng.randint(1, 4) if kills_left > 0 else None
        done_here = 0
        last_game = 0.0
        totals = None
        for line in p.stdout:
            if m := QUEST.match(line):
                last_game = float(m.group(2))
                print(f"quest {m.group(1):>2}  game {game_before + last_game:7.2f} min  "
                      f"wall {time.monotonic() - wall0:7.1f} s", flush=True)
                done_here += 1
                if kill_after is not None and done_here >= kill_after:
                    # Somewhere in the next quest, not on the completion itself; what the
                    # game still wrote before it died is read on.
                    kill_after = None
                    time.sleep(rng.uniform(0.2, 2.0))
                    p.send_signal(signal.SIGKILL)
            elif m := TOTALS.match(line):
                totals = m
        p.wait()
        log.close()
        if totals is None:
            if p.returncode == -signal.SIGKILL:
                kills_left -= 1
                game_before += last_game
                print(f"killed the game (restart {a.restarts - kills_left} of {a.restarts})",
                      flush=True)
                continue
            print(f"journey: the game ended with code {p.returncode} and no totals "
                  f"(log {log.name})", file=sys.stderr)
            return 3
        game_total = game_before + float(totals.group(1))
        deaths += int(totals.group(2))
        mined += int(totals.group(3))
        print(f"totals  game {game_total:.2f} min  wall {time.monotonic() - wall0:.1f} s  "
              f"deaths {deaths}  mined {mined}  buildings {totals.group(4)}  "
              f"restarts {a.restarts - kills_left}", flush=True)
        if totals.group(5) == "stuck":
            shot = screenshot(a, data, world, env)
            print(f"journey: stuck at quest {totals.group(6)}; last screenshot {shot}",
                  file=sys.stderr)
            return 4
        return p.returncode


def screenshot(a, data, world, env):
    """The world as its save left it, drawn offscreen at 1280 x 720."""
    os.makedirs(a.shots, exist_ok=True)
    script = os.path.join(data, "shot.input")
    with open(script, "w") as f:
        f.write("wait 8\nscreenshot journey-stuck\nquit\n")
    subprocess.run([a.binary, "--data-dir", data, "--play", world, "--script", script,
                    "--screenshot-dir", a.shots, "--width", "1280", "--height", "720"],
                   env=dict(env, SDL_VIDEODRIVER="offscreen"), capture_output=True)
    return os.path.join(a.shots, "journey-stuck.png")


if __name__ == "__main__":
    sys.exit(main())
