#!/usr/bin/env python3
"""The journey: a new world played by the game's autopilot (starvane --autopilot), headless
on the fixed 1/60 s step, quest by quest. Prints one line per completed quest (index, game
minutes, wall seconds) and the totals; exits non-zero with the stuck quest's index and a
screenshot of the world as it was saved when no quest is completed within --stuck game
minutes. --restarts N kills the game at N moments drawn from --restart-seed (at a quest, in a
craft, in flight, right after a building is placed, inside a save's atomic write) and goes on
from the world's save in a new process each time, checking that the new process loaded
exactly what the killed one had last saved."""
import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

QUEST = re.compile(r"^journey quest=(\d+) game_minutes=([\d.]+) wall_seconds=([\d.]+)")
STATE = re.compile(r"^journey state (saving|saved|loaded|settled)(?: (.*))?$")
KILL = re.compile(r"^journey kill (\S+)")
TOTALS = re.compile(r"^journey totals game_minutes=([\d.]+) wall_seconds=[\d.]+ deaths=(\d+) "
                    r"mined=(\d+) buildings=(\d+) (\w+)(?:=(\d+))?")


KINDS = ["quest", "craft", "flight", "placed", "save"]


def kill_plan(rng, kind):
    """One moment of KIND to die at, for SV_JOURNEY_KILL (tools/journey/JourneyReport.h):
    counted once the process has played one to four quests, so the kills spread over the
    journey."""
    return f"{moment(rng, kind)}@{rng.randint(1, 4)}"


def moment(rng, kind):
    if kind == "quest":
        return f"quest:{rng.randint(1, 2)}:{rng.randint(0, 150)}"
    if kind == "craft":  # somewhere inside the craft: they take a few seconds
        return f"craft:{rng.randint(1, 3)}:{rng.randint(1, 240)}"
    if kind == "flight":  # take-off, orbit or landing
        return f"flight:1:{rng.randint(1, 900)}"
    if kind == "placed":  # the placement's save is written; the frames right after it
        return f"placed:{rng.randint(1, 2)}:{rng.randint(0, 3)}"
    step = rng.choice(["temp", "flushed", "renamed"])
    return f"save:{rng.randint(1, 3)}:{step}:{rng.choice(['main', 'backup'])}"


def vec(p):
    return "(" + ", ".join(f"{c:g}" for c in p) + ")"


def state_diff(saved, loaded):
    """What the loaded state lacks or has more than the saved one, one line each."""
    out = []
    inv_s, inv_l = saved["inventory"], loaded["inventory"]
    for item in sorted(set(inv_s) | set(inv_l)):
        if inv_s.get(item, 0) != inv_l.get(item, 0):
            out.append(f"item {item}: saved {inv_s.get(item, 0)}, loaded {inv_l.get(item, 0)}")
    left = list(loaded["buildings"])
    for b in saved["buildings"]:
        match = next((o for o in left if o["kind"] == b["kind"] and
                      all(abs(x - y) <= 0.02 for x, y in zip(o["pos"], b["pos"]))), None)
        if match is None:
            out.append(f"building {b['kind']} at {vec(b['pos'])}: saved, not loaded")
            continue
        left.remove(match)
        for key in sorted(set(b) | set(match)):
            if key in ("kind", "pos"):
                continue
            a, c = b.get(key), match.get(key)
            if key == "craftLeft" and a is not None and c is not None and abs(a - c) <= 0.05:
                continue
            if a != c:
                out.append(f"building {b['kind']} at {vec(b['pos'])}: {key} saved {a}, "
                           f"loaded {c}")
    for o in left:
        out.append(f"building {o['kind']} at {vec(o['pos'])}: loaded, never saved")
    bp_s, bp_l = list(saved["blueprints"]), list(loaded["blueprints"])
    for name in sorted(set(bp_s) | set(bp_l)):
        if bp_s.count(name) != bp_l.count(name):
            out.append(f"blueprint {name}: saved {bp_s.count(name)}x, loaded {bp_l.count(name)}x")
    q_s, q_l = saved["quests"], loaded["quests"]
    for branch in sorted(set(q_s) | set(q_l)):
        if q_s.get(branch) != q_l.get(branch):
            out.append(f"quest branch {branch}: saved at {q_s.get(branch)}, loaded at "
                       f"{q_l.get(branch)}")
    if abs(saved["health"] - loaded["health"]) > 0.01:
        out.append(f"health: saved {saved['health']}, loaded {loaded['health']}")
    return out


def summary(state):
    items = sum(state["inventory"].values())
    return (f"{len(state['buildings'])} buildings, {items} items, "
            f"{len(state['blueprints'])} blueprints, quests {state['quests']}")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("seed", nargs="?", type=int, default=1)
    ap.add_argument("--binary", default="build/starvane")
    ap.add_argument("--until", type=int, default=-1, help="stop after this quest index")
    ap.add_argument("--stuck", type=float, default=15.0, help="game minutes without a quest")
    ap.add_argument("--restarts", type=int, default=0)
    ap.add_argument("--restart-seed", type=int, help="seed of the kill moments (default: SEED)")
    ap.add_argument("--kill", action="append", default=[], metavar="PLAN",
                    help="a kill moment to use before the drawn ones (SV_JOURNEY_KILL form: "
                         "to replay one restart)")
    ap.add_argument("--data-dir", help="keep the world here (default: a temporary folder)")
    ap.add_argument("--shots", default="journey-shots", help="folder for the stuck screenshot")
    a = ap.parse_args()
    data = a.data_dir or tempfile.mkdtemp(prefix="journey-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_CONFIG_HOME=os.path.join(data, "config"))
    env.pop("SV_JOURNEY_KILL", None)
    world = subprocess.run([a.binary, "--data-dir", data, "--new-world", f"Journey {a.seed}",
                            "--seed", str(a.seed)], env=env, check=True, capture_output=True,
                           text=True).stdout.strip().splitlines()[-1]
    rng = random.Random(a.seed if a.restart_seed is None else a.restart_seed)
    kills_left = a.restarts
    wall0 = time.monotonic()
    game_before = 0.0  # game minutes of the processes before this one
    deaths = mined = 0
    run = 0
    expected = None  # what the next process must load: the killed one's last save
    kinds = []
    while True:
        run += 1
        cmd = [a.binary, "--headless", "--data-dir", data, "--play", world, "--autopilot",
               "--autopilot-stuck", str(a.stuck)]
        if a.until >= 0:
            cmd += ["--autopilot-until", str(a.until)]
        if kills_left > 0 and not kinds:
            kinds = rng.sample(KINDS, len(KINDS))  # every kind once in each five restarts
        if kills_left > 0 and a.kill:
            plan = a.kill.pop(0)
        else:
            plan = kill_plan(rng, kinds.pop()) if kills_left > 0 else None
        run_env = dict(env, SV_JOURNEY_KILL=plan) if plan else env
        log = open(os.path.join(data, f"run-{run}.log"), "w")
        p = subprocess.Popen(cmd, env=run_env, stdout=subprocess.PIPE, stderr=log, text=True)
        last_game = 0.0
        last_quest = None
        totals = None
        loaded = None   # the state this process loaded
        last_save = None  # the state of its last save that reached the file
        pending = None  # a save built and not yet reported as written
        killed_at = None
        out = open(os.path.join(data, f"run-{run}.out"), "w")  # everything the game printed
        for line in p.stdout:
            out.write(line)
            if m := QUEST.match(line):
                if loaded is not None and int(m.group(1)) < loaded["quests"].get("0", 0):
                    continue  # the quests before the loaded one, counted up once at the start
                last_game = float(m.group(2))
                last_quest = int(m.group(1))
                print(f"quest {m.group(1):>2}  game {game_before + last_game:7.2f} min  "
                      f"wall {time.monotonic() - wall0:7.1f} s", flush=True)
            elif m := STATE.match(line):
                what = m.group(1)
                if what == "saving":
                    pending = json.loads(m.group(2))
                elif what == "saved":
                    last_save, pending = pending, None
                elif what == "settled":
                    # A few frames on: the buildings and blueprints still those saved (energy,
                    # items and quests may move on by themselves by now).
                    if expected is not None:
                        settled = json.loads(m.group(2))
                        lost = [d for d in state_diff(expected, settled)
                                if d.startswith("blueprint") or d.endswith("never saved")
                                or d.endswith("not loaded")]
                        if lost:
                            print(f"journey: restart {a.restarts - kills_left} (kill at "
                                  f"{expected_why}): a few frames after the load, the world "
                                  f"lost what was saved:", file=sys.stderr)
                            for d in lost:
                                print(f"  {d}", file=sys.stderr)
                            p.kill()
                            return 5
                else:
                    loaded = json.loads(m.group(2))
                    if expected is not None:
                        lost = state_diff(expected, loaded)
                        if lost:
                            print(f"journey: restart {a.restarts - kills_left} (kill at "
                                  f"{expected_why}) did not load what was saved:",
                                  file=sys.stderr)
                            for d in lost:
                                print(f"  {d}", file=sys.stderr)
                            p.kill()
                            return 5
                        print(f"restart {a.restarts - kills_left}: loaded what was saved "
                              f"({summary(loaded)})", flush=True)
            elif m := KILL.match(line):
                killed_at = m.group(1)
            elif m := TOTALS.match(line):
                totals = m
        p.wait()
        log.close()
        out.close()
        if totals is None:
            if p.returncode == -signal.SIGKILL and killed_at:
                kills_left -= 1
                game_before += last_game
                # A kill once the save's new file has taken the old one's name: the new save;
                # at any step before: the last save written (or, with none, what was loaded).
                if re.match(r"save:\d+:renamed:main(@|$)", killed_at):
                    expected = pending
                else:
                    expected = last_save or loaded
                if last_quest is None:
                    last_quest = loaded["quests"].get("0", 0) - 1 if loaded else -1
                expected_why = f"{killed_at}, after quest {last_quest}"
                print(f"killed the game at {killed_at} after quest {last_quest} (restart "
                      f"{a.restarts - kills_left} of {a.restarts})", flush=True)
                if expected is None:
                    print("journey: the killed game never loaded its world", file=sys.stderr)
                    return 3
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
