#!/usr/bin/env python3
"""Soak run: a random player drives the headless game in rounds while its memory is watched.

Each round is one process, `starvane --headless --data-dir D --play ID --script S`, with S a
freshly generated player script. Headless runs step 1/60 s of game time per frame as fast as
the machine allows, so the wall-clock budget covers far more game time than it lasts.

Checks: every round exits with code 0 within its time limit; afterwards the world's save and
record read back as JSON, no save was set aside as damaged and no temporary file is left; and
in the long round (at least 20 game minutes in one process) resident memory grows by less
than the allowed share after warm-up. See docs/robustness.md ("Soak").
"""

import argparse
import json
import math
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

FPS = 60  # headless frames per game second
WIDTH, HEIGHT = 1280, 720
LONG_ROUND_GAME_MINUTES = 20.0


# --- the screen, as the player sees it -------------------------------------------------------

@dataclass
class Layout:
    """Where the gameplay and menu buttons are, in top-left pixels of the window.

    The gameplay interface is laid out on an 800 x 450 reference, scaled by the geometric mean
    of the two axis ratios (width-or-height match 0.5), so every button sits at a fixed
    reference offset from its anchor.
    """
    w: int
    h: int

    @property
    def s(self):
        return math.sqrt((self.w / 800.0) * (self.h / 450.0))

    def pause(self):
        return (42 * self.s, 42 * self.s)

    def my_location(self):
        return (self.w - 84 * self.s, self.h - 42 * self.s)

    def skip(self):
        return (self.w - 91 * self.s, self.h - 40 * self.s)

    def resume(self):
        return (self.w / 2, self.h / 2 - 40 * self.s)

    def exit_to_menu(self):
        return (self.w / 2, self.h / 2 + 20 * self.s)

    def orientation(self):
        return (self.w / 2, self.h / 2 + 80 * self.s)

    def inventory(self):
        return (89 * self.s, self.h - 42 * self.s)

    def inventory_close(self):
        return (self.w - 110 * self.s, 52 * self.s)

    def inventory_use(self):
        return (self.w / 2, self.h - 60 * self.s)

    def inventory_slot(self, rng):
        """A point on the row of item slots (the selected one is in the middle)."""
        return (self.w * rng.uniform(0.1, 0.9), self.h / 2 - 60 * self.s)

    def on_planet(self, rng, spread=0.35):
        """A point of the planet view away from the corner buttons."""
        while True:
            x = self.w * (0.5 + rng.uniform(-spread, spread))
            y = self.h * (0.5 + rng.uniform(-spread, spread))
            px, py = self.pause()
            mx, my = self.my_location()
            ix, iy = self.inventory()
            if x < px + 60 * self.s and y < py + 60 * self.s:
                continue
            if x > mx - 90 * self.s and y > my - 40 * self.s:
                continue
            if x < ix + 95 * self.s and y > iy - 40 * self.s:
                continue
            return (x, y)

    # The menu (1280 x 720 reference, landscape): the main screen's play button opens the
    # world list once a world exists; the first entry's play button enters it.
    MENU_PLAY = (342, 284)
    MENU_FIRST_WORLD_PLAY = (535, 210)


def pt(p):
    return f"{int(round(p[0]))} {int(round(p[1]))}"


# --- the random player -----------------------------------------------------------------------

@dataclass
class Script:
    lines: list = field(default_factory=list)
    frames: int = 0
    counts: dict = field(default_factory=dict)

    def wait(self, seconds):
        n = max(1, int(round(seconds * FPS)))
        self.lines.append(f"frames {n}")
        self.frames += n

    def cmd(self, line, frames=0):
        self.lines.append(line)
        self.frames += frames

    def count(self, what):
        self.counts[what] = self.counts.get(what, 0) + 1

    def text(self):
        return "\n".join(self.lines) + "\n"


class Player:
    """Makes one round's script: enter, play at random for about `game_seconds`, leave."""

    # Weighted actions of the planet view.
    ACTIONS = [
        ("walk", 30), ("mine", 14), ("orbit", 12), ("pinch", 7), ("wheel", 6),
        ("my_location", 6), ("pause", 7), ("escape_pause", 3), ("orientation", 2),
        ("idle", 10), ("menu_reenter", 3), ("inventory", 5),
    ]

    def __init__(self, rng, allow_menu=True, mining=1.0):
        self.rng = rng
        self.layout = Layout(WIDTH, HEIGHT)
        self.allow_menu = allow_menu
        self.mining = mining  # weight factor of walking and mining

    def enter(self, s):
        """Loading, then the opening cutscene (a world at its first quest starts with it):
        skipped with the control most times, watched to its end otherwise."""
        r = self.rng
        s.wait(r.uniform(4.5, 6.0))  # the loading screen's fade takes taps until it is gone
        if r.random() < 0.75:
            s.cmd(f"tap {pt(self.layout.skip())}")
            s.count("skip_cutscene")
            s.wait(r.uniform(1.5, 3.0))
        else:
            s.wait(30.0)  # the timeline ends on its own (28 s)
            s.count("watch_cutscene")

    def action(self, s, name):
        r, L = self.rng, self.layout
        if name == "walk":
            s.cmd(f"tap {pt(L.on_planet(r))}")
            s.wait(r.uniform(0.5, 8.0))
        elif name == "mine":
            # A tap that lands on a deposit walks the astronaut there and links the laser;
            # breaking one takes several seconds of standing still, so the player waits.
            # Afterwards a ground tap sometimes drops the link early.
            for _ in range(r.randint(1, 3)):
                s.cmd(f"tap {pt(L.on_planet(r, spread=r.choice([0.12, 0.3])))}")
                s.wait(r.uniform(8.0, 40.0))
            if r.random() < 0.3:
                s.cmd(f"tap {pt(L.on_planet(r))}")
                s.wait(r.uniform(0.5, 2.0))
        elif name == "orbit":
            a, b = L.on_planet(r, 0.45), L.on_planet(r, 0.45)
            d = r.uniform(0.1, 1.2)
            s.cmd(f"drag {pt(a)} {pt(b)} {d:.2f}", frames=int(d * FPS) + 2)
            s.wait(r.uniform(0.1, 1.5))
        elif name == "pinch":
            d1, d2 = r.uniform(60, 700), r.uniform(60, 700)
            d = r.uniform(0.2, 1.0)
            c = L.on_planet(r, 0.1)
            s.cmd(f"pinch {pt(c)} {int(d1)} {int(d2)} {d:.2f}", frames=int(d * FPS) + 2)
            s.wait(r.uniform(0.1, 1.0))
        elif name == "wheel":
            s.cmd(f"wheel {r.choice([-5, -3, -2, -1, 1, 2, 3, 5])}")
            s.wait(r.uniform(0.1, 1.0))
        elif name == "my_location":
            s.cmd(f"tap {pt(L.my_location())}")
            s.wait(r.uniform(0.5, 3.0))
        elif name == "pause":
            s.cmd(f"tap {pt(L.pause())}")
            s.wait(r.uniform(0.3, 6.0))
            s.cmd(f"tap {pt(L.resume())}")
            s.wait(r.uniform(0.3, 1.0))
        elif name == "escape_pause":
            s.cmd("key escape")
            s.wait(r.uniform(0.3, 4.0))
            s.cmd("key escape")
            s.wait(r.uniform(0.3, 1.0))
        elif name == "orientation":
            # Turned to portrait and back inside the pause screen, so every other action
            # finds the window landscape again.
            s.cmd(f"tap {pt(L.pause())}")
            s.wait(0.5)
            s.cmd(f"tap {pt(L.orientation())}")
            s.wait(r.uniform(1.2, 3.0))
            s.cmd(f"tap {pt(Layout(HEIGHT, WIDTH).orientation())}")
            s.wait(r.uniform(1.2, 3.0))
            s.cmd(f"tap {pt(L.resume())}")
            s.wait(0.5)
        elif name == "inventory":
            # The inventory screen: pick slots along the row, scroll it, sometimes Use
            # (shown only for a usable item; elsewhere the tap lands on the panel), close.
            s.cmd(f"tap {pt(L.inventory())}")
            s.wait(r.uniform(0.5, 2.0))
            for _ in range(r.randint(0, 4)):
                if r.random() < 0.7:
                    s.cmd(f"tap {pt(L.inventory_slot(r))}")
                else:
                    a, b = L.inventory_slot(r), L.inventory_slot(r)
                    d = r.uniform(0.1, 0.6)
                    s.cmd(f"drag {pt(a)} {pt(b)} {d:.2f}", frames=int(d * FPS) + 2)
                s.wait(r.uniform(0.3, 2.0))
            if r.random() < 0.3:
                s.cmd(f"tap {pt(L.inventory_use())}")
                s.wait(r.uniform(0.3, 1.0))
            s.cmd(f"tap {pt(L.inventory_close())}")
            s.wait(r.uniform(0.3, 1.0))
        elif name == "idle":
            # Long stretches of game time: the spawner's top-ups and the minute's autosave.
            s.wait(r.uniform(5.0, 90.0))
        elif name == "menu_reenter":
            self.leave_to_menu(s)
            s.cmd(f"tap {pt(Layout.MENU_PLAY)}")
            s.wait(r.uniform(1.0, 2.0))
            s.cmd(f"tap {pt(Layout.MENU_FIRST_WORLD_PLAY)}")
            self.enter(s)
        s.count(name)

    def leave_to_menu(self, s):
        s.cmd(f"tap {pt(self.layout.pause())}")
        s.wait(self.rng.uniform(0.3, 1.5))
        s.cmd(f"tap {pt(self.layout.exit_to_menu())}")
        s.wait(self.rng.uniform(2.5, 4.0))  # the fade, the menu scene, its panels

    def tour(self, s):
        """Every screen once at the start, inside the warm-up, so that what the game builds
        on first use and keeps is part of the baseline. In a headless run the interface's
        font atlas (some 26 MB with its font files) is built when a layout first measures
        text: the inventory's description of a selected item, so the tour selects one (the
        middle slot; with an empty inventory the tap lands on the panel)."""
        L = self.layout
        s.wait(2.5)  # a skipped cutscene hands over to the planet view after its blink
        s.cmd(f"tap {pt(L.inventory())}")
        s.wait(1.0)
        s.cmd(f"tap {pt((L.w / 2, L.h / 2 - 60 * L.s))}")
        s.wait(1.0)
        s.cmd(f"tap {pt(L.inventory_close())}")
        s.wait(0.5)
        s.count("inventory")
        for name in ("pause", "my_location", "orbit", "pinch"):
            self.action(s, name)

    def round(self, game_seconds, ending):
        s = Script()
        s.cmd(f"# soak round: about {game_seconds / 60:.1f} game minutes, ends with {ending}")
        self.enter(s)
        self.tour(s)
        chosen = [(a, w * (self.mining if a in ("walk", "mine") else 1)) for a, w in self.ACTIONS
                  if self.allow_menu or a != "menu_reenter"]
        names = [a for a, _ in chosen]
        weights = [w for _, w in chosen]
        while s.frames < game_seconds * FPS:
            self.action(s, self.rng.choices(names, weights)[0])
        if ending == "menu":
            self.leave_to_menu(s)
            s.count("end_menu")
        else:
            s.count("end_quit")
        s.cmd("quit", frames=1)
        return s


# --- one round -------------------------------------------------------------------------------

WARMUP_SHARE = 0.10  # the first tenth of a round is its warm-up


def read_rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError, ValueError):
        return None
    return None


@dataclass
class RoundResult:
    index: int
    frames: int
    ending: str
    code: int = 0
    wall: float = 0.0
    hung: bool = False
    samples: list = field(default_factory=list)  # (wall seconds, kB)
    failures: list = field(default_factory=list)
    counts: dict = field(default_factory=dict)
    errors: dict = field(default_factory=dict)
    events: dict = field(default_factory=dict)
    save_bytes: int = 0
    long: bool = False  # the round whose memory is judged
    items: int = 0  # items in the saved inventory after the round

    @property
    def game_minutes(self):
        return self.frames / FPS / 60.0

    @property
    def peak_kb(self):
        return max((kb for _, kb in self.samples), default=0)

    def growth(self):
        """Resident memory growth after warm-up: the median of the samples of the tenth of
        the round after the warm-up against the median of the last tenth."""
        if len(self.samples) < 20:
            return None
        span = self.samples[-1][0]
        warm = WARMUP_SHARE * span
        start = [kb for t, kb in self.samples if warm <= t < warm + 0.1 * span]
        end = [kb for t, kb in self.samples if t >= 0.9 * span]
        if not start or not end:
            return None
        base = statistics.median(start)
        return (statistics.median(end) - base) / base, base, statistics.median(end)


    def steady_growth(self):
        """How fast resident memory climbs after warm-up in each half of the rest of the
        round: the least-squares slope of each half, as the growth it would make over the
        whole judged span, a fraction of the memory at the start. Steady growth (a little
        kept at every menu trip, every save) shows in both halves; a one-time step (a cache
        filled once, the font atlas) lies in one of them and leaves the other flat."""
        if len(self.samples) < 20:
            return None
        span = self.samples[-1][0]
        warm = WARMUP_SHARE * span
        judged = [(t, kb) for t, kb in self.samples if t >= warm]
        if len(judged) < 10:
            return None
        base = statistics.median(kb for t, kb in judged[: max(1, len(judged) // 10)])
        middle = warm + (span - warm) / 2

        def rate(points):
            n = len(points)
            mt = sum(t for t, _ in points) / n
            mk = sum(kb for _, kb in points) / n
            var = sum((t - mt) ** 2 for t, _ in points)
            if var <= 0:
                return 0.0
            slope = sum((t - mt) * (kb - mk) for t, kb in points) / var  # kB per second
            return slope * (span - warm) / base

        first = [p for p in judged if p[0] < middle]
        second = [p for p in judged if p[0] >= middle]
        if len(first) < 5 or len(second) < 5:
            return None
        return rate(first), rate(second)


def run_round(binary, env, data, world, script_path, result, time_limit, sample_every, log_path):
    with open(log_path, "wb") as log:
        t0 = time.monotonic()
        proc = subprocess.Popen(
            [binary, "--headless", "--width", str(WIDTH), "--height", str(HEIGHT),
             "--data-dir", data, "--play", world, "--script", script_path],
            stdout=log, stderr=subprocess.STDOUT, env=env, start_new_session=True)
        next_sample = t0
        while True:
            code = proc.poll()
            now = time.monotonic()
            if code is not None:
                break
            if now - t0 > time_limit:
                result.hung = True
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
                code = proc.returncode
                break
            if now >= next_sample:
                kb = read_rss_kb(proc.pid)
                if kb is not None:
                    result.samples.append((now - t0, kb))
                next_sample += sample_every
            time.sleep(min(0.05, max(0.0, next_sample - time.monotonic())))
        result.wall = time.monotonic() - t0
        result.code = code


def check_world(data, world, result):
    folder = os.path.join(data, "worlds", world)
    for name in ("worlddata.txt", "config.txt"):
        path = os.path.join(folder, name)
        try:
            with open(path, encoding="utf-8") as f:
                json.load(f)
        except FileNotFoundError:
            result.failures.append(f"{name} missing after the round")
        except (json.JSONDecodeError, UnicodeDecodeError) as e:
            result.failures.append(f"{name} does not read back as JSON: {e}")
    names = os.listdir(folder)
    damaged = [n for n in names if ".damaged" in n]
    if damaged:
        result.failures.append(f"a save was set aside as damaged: {', '.join(sorted(damaged))}")
    # A process that ended normally has finished every write: nothing half-written is left.
    stray = [n for n in names if ".tmp" in n]
    if stray:
        result.failures.append(f"temporary files left in the world folder: {', '.join(sorted(stray))}")
    result.save_bytes = os.path.getsize(os.path.join(folder, "worlddata.txt")) \
        if "worlddata.txt" in names else 0
    try:
        with open(os.path.join(folder, "worlddata.txt"), encoding="utf-8") as f:
            stacks = json.load(f).get("inventoryData", [])
        result.items = sum(int(st.get("count", 0)) for st in stacks if isinstance(st, dict))
    except (OSError, ValueError, AttributeError, TypeError):
        result.items = 0


LOG_EVENTS = {
    "loads": "Start loading game...",
    "saves": "World saved to: ",
}


def scan_log(log_path, result):
    """Counts the world entries and saves the log shows, and its error lines by message."""
    with open(log_path, errors="replace") as f:
        for line in f:
            for key, text in LOG_EVENTS.items():
                if text in line:
                    result.events[key] = result.events.get(key, 0) + 1
            if line.startswith("[error]"):
                msg = line.strip()
                result.errors[msg] = result.errors.get(msg, 0) + 1


# --- the whole run ---------------------------------------------------------------------------

def plan_frames(rng, budget_left, fps, remaining_rounds_hint):
    """Game length of a short round: what a share of the remaining budget buys, a few game
    minutes at least, an hour at most: many processes, so that saving, leaving and
    loading again are exercised far more often than in the long round."""
    share = budget_left / max(1, remaining_rounds_hint)
    seconds = min(60 * 60, max(3 * 60, share * fps / FPS * rng.uniform(0.2, 1.0)))
    return int(seconds * FPS)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("minutes", type=float, help="wall-clock minutes to play")
    ap.add_argument("--binary", default="build/starvane")
    ap.add_argument("--seed", type=int, default=None, help="the random player's seed (printed)")
    ap.add_argument("--max-growth", type=float, default=0.05, help="allowed RSS growth after warm-up")
    ap.add_argument("--max-slope", type=float, default=0.01,
                    help="allowed steady RSS growth over the long round, in both of its halves")
    ap.add_argument("--long-share", type=float, default=0.4,
                    help="share of the budget given to the one long round")
    ap.add_argument("--sample", type=float, default=1.0, help="seconds between RSS samples")
    ap.add_argument("--limit-factor", type=float, default=10.0,
                    help="a round hangs past this many times the wall time its length needs")
    ap.add_argument("--limit-floor", type=float, default=60.0, help="the smallest round time limit, seconds")
    ap.add_argument("--keep", action="store_true", help="keep the temporary folder even on success")
    ap.add_argument("--work", default=None, help="use this folder instead of a temporary one")
    args = ap.parse_args()

    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
    rng = random.Random(seed)
    budget = args.minutes * 60.0
    binary = os.path.abspath(args.binary)
    work = args.work or tempfile.mkdtemp(prefix="starvane-soak-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    env = dict(os.environ)
    # Nothing of the player's own settings or worlds is read or written.
    env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
    env["XDG_DATA_HOME"] = os.path.join(work, "xdg-data")
    env["SDL_AUDIODRIVER"] = "dummy"
    os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "starvane"), exist_ok=True)
    with open(os.path.join(env["XDG_CONFIG_HOME"], "starvane", "config.json"), "w") as f:
        # The menu's version check goes to a closed local port, never to the network.
        json.dump({"versionUrl": "http://127.0.0.1:9/gamedata.json"}, f)
    print(f"soak: seed {seed}, budget {args.minutes:g} min, folder {work}", flush=True)

    made = subprocess.run([binary, "--data-dir", data, "--new-world", "Soak",
                           "--seed", str(rng.randrange(100000, 999999))],
                          env=env, capture_output=True, text=True)
    world = made.stdout.strip().splitlines()[-1] if made.returncode == 0 and made.stdout.strip() else ""
    if not world:
        print(f"soak: FAIL: --new-world exited {made.returncode}: {made.stderr.strip()}")
        return 1

    start = time.monotonic()
    results = []
    fps = None  # measured frames per wall second
    long_done = False
    index = 0
    while True:
        elapsed = time.monotonic() - start
        left = budget - elapsed
        if results and left < 2.0:
            break
        index += 1
        # Before the long round the astronaut should carry something, so that the long
        # round's opening tour can select an item (see Player.tour): short rounds of mostly
        # walking and mining until the save holds an item (ten at most, 30 % of the budget).
        preparing = not long_done and (not results or (results[-1].items == 0 and index <= 10
                                                       and elapsed < 0.3 * budget))
        is_long = not preparing and not long_done
        if preparing:
            frames = 5 * 60 * FPS  # the first of them measures the speed
        elif is_long:
            # Memory is judged in one long process: as much game time as its share buys.
            # At least 20 game minutes, unless the machine is too slow for them to fit in
            # most of the budget (a short CI run stays short; the summary says so).
            least = min(int(LONG_ROUND_GAME_MINUTES * 60 * FPS), int(0.8 * left * fps))
            frames = max(least, min(int(args.long_share * budget * fps), int(max(left - 5.0, 1.0) * fps)))
        else:
            frames = plan_frames(rng, left, fps, 20)
            frames = min(frames, max(int(left * fps), 60 * FPS))
        ending = rng.choice(["menu", "quit"])
        script = Player(rng, mining=4.0 if preparing else 1.0).round(frames / FPS, ending)
        script_path = os.path.join(work, f"round-{index:03d}.input")
        log_path = os.path.join(work, f"round-{index:03d}.log")
        with open(script_path, "w") as f:
            f.write(script.text())
        r = RoundResult(index, script.frames, ending, counts=dict(script.counts), long=is_long)
        if is_long and results and results[-1].items == 0:
            print("soak: the long round starts with an empty inventory: the font atlas may be "
                  "built after its warm-up", flush=True)
        # A round may take ten times the wall time the speed seen so far gives it, and a
        # minute at least.
        limit = 2 * args.limit_floor if fps is None else \
            max(args.limit_floor, args.limit_factor * script.frames / fps)
        # The long round is judged on its samples: at least a hundred of them, however fast;
        # the first round, of unknown speed, is sampled often.
        every = 0.05 if fps is None else min(args.sample, max(0.05, script.frames / fps / 100))
        run_round(binary, env, data, world, script_path, r, limit, every, log_path)
        scan_log(log_path, r)
        with open(os.path.join(work, f"round-{index:03d}.rss.csv"), "w") as f:
            f.write("seconds,vmrss_kb\n" + "".join(f"{t:.2f},{kb}\n" for t, kb in r.samples))
        if r.hung:
            r.failures.append(f"hang: still running after {limit:.0f} s (killed)")
        elif r.code != 0:
            what = f"signal {-r.code}" if r.code < 0 else f"exit code {r.code}"
            r.failures.append(f"crash or error: {what}")
        check_world(data, world, r)
        if r.long:
            g = r.growth()
            if g is not None and g[0] > args.max_growth:
                r.failures.append(f"RSS grew {g[0] * 100:.1f}% after warm-up "
                                  f"({g[1]:.0f} -> {g[2]:.0f} kB), limit {args.max_growth * 100:.0f}%")
            steady = r.steady_growth()
            if steady is not None and min(steady) > args.max_slope:
                r.failures.append(f"RSS grows steadily after warm-up: at {steady[0] * 100:.1f}% and "
                                  f"{steady[1] * 100:.1f}% per round in its two halves, limit "
                                  f"{args.max_slope * 100:.1f}%")
            if g is None:
                r.failures.append("too few RSS samples to judge growth (round too fast)")
            long_done = True
        results.append(r)
        if r.wall > 0:
            round_fps = r.frames / r.wall
            fps = round_fps if fps is None else 0.5 * fps + 0.5 * round_fps
        g = r.growth() if r.long else None
        print(f"round {index:3d}{'*' if r.long else ' '} {r.game_minutes:7.1f} game min in {r.wall:6.1f} s "
              f"({r.frames / max(r.wall, 1e-6):7.0f} frames/s), end {ending:4s}, exit {r.code}, "
              f"peak {r.peak_kb / 1024:6.1f} MB"
              + (f", growth {g[0] * 100:+.2f}%" if g else "")
              + (f"  FAIL: {'; '.join(r.failures)}" if r.failures else ""), flush=True)
        if r.failures:
            break

    return summarize(results, work, world, data, seed, args)


def summarize(results, work, world, data, seed, args):
    frames = sum(r.frames for r in results)
    failures = [(r.index, f) for r in results for f in r.failures]
    long_rounds = [r for r in results if r.long and r.growth()]
    for r in results:
        if r.long and r.game_minutes < LONG_ROUND_GAME_MINUTES - 0.5:
            print(f"  note: the long round held only {r.game_minutes:.1f} game minutes "
                  f"(a slow machine for this budget)")
    counts, errors, events = {}, {}, {}
    for r in results:
        for k, v in r.events.items():
            events[k] = events.get(k, 0) + v
        for k, v in r.counts.items():
            counts[k] = counts.get(k, 0) + v
        for k, v in r.errors.items():
            errors[k] = errors.get(k, 0) + v
    print("\nsoak summary")
    print(f"  seed:              {seed}")
    print(f"  rounds:            {len(results)}")
    print(f"  frames:            {frames}")
    print(f"  game minutes:      {frames / FPS / 60:.1f}")
    print(f"  wall seconds:      {sum(r.wall for r in results):.1f}")
    print(f"  peak RSS:          {max((r.peak_kb for r in results), default=0) / 1024:.1f} MB")
    for r in long_rounds:
        g, base, end = r.growth()
        print(f"  RSS growth after warm-up, round {r.index} ({r.game_minutes:.1f} game min, "
              f"{len(r.samples)} samples): {g * 100:+.2f}% ({base / 1024:.1f} -> {end / 1024:.1f} MB)")
        span = r.samples[-1][0]
        tenths = [statistics.median([kb for t, kb in r.samples if k * span / 10 <= t <= (k + 1) * span / 10]
                                    or [0]) / 1024 for k in range(10)]
        print("    RSS by tenth of that round (MB): " + " ".join(f"{v:.1f}" for v in tenths))
        steady = r.steady_growth()
        if steady:
            print(f"    steady growth (slope of each half, per round): {steady[0] * 100:+.2f}% "
                  f"{steady[1] * 100:+.2f}%")
    if not long_rounds:
        print("  RSS growth after warm-up: no long round was judged")
        if not failures:
            failures.append((0, f"no round of {LONG_ROUND_GAME_MINUTES:.0f} game minutes was judged"))
    try:
        with open(os.path.join(data, "worlds", world, "config.txt")) as f:
            record = json.load(f)
        print(f"  world record:      Playtime {record.get('Playtime')} min (counted by the game)")
        with open(os.path.join(data, "worlds", world, "worlddata.txt")) as f:
            save = json.load(f)
        items = sum(int(st.get("count", 0)) for st in save.get("inventoryData", []))
        print(f"  inventory:         {items} items mined and kept in the save")
        print(f"  save file:         {len(json.dumps(save))} bytes of JSON at the end, reads back; "
              f"largest after a round {max(r.save_bytes for r in results)} bytes")
    except (OSError, json.JSONDecodeError, ValueError, TypeError) as e:
        print(f"  world record:      unreadable ({e})")
    print("  world entries:     {} (each loads and generates the star system), saves: {}".format(
        events.get("loads", 0), events.get("saves", 0)))
    print("  player actions:    " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())))
    if errors:
        print("  game error lines:  " + "; ".join(f"{v}x {k}" for k, v in
                                                 sorted(errors.items(), key=lambda kv: -kv[1])[:8]))
    if failures:
        for i, f in failures:
            print(f"  FAILURE (round {i}): {f}")
        print(f"  kept for inspection: {work} (round-NNN.input replays a round, "
              "round-NNN.log is its log, round-NNN.rss.csv its memory samples)")
        return 1
    print("  result:            PASS")
    if args.keep or args.work:
        print(f"  folder kept:       {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
