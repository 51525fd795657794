#!/usr/bin/env python3
"""Measures the game as a player runs it: the real window program under Xvfb, driven by
xdotool pressing real mouse buttons and keys, timed from the window's frame trace
(DRIFTHAUL_TRACE_FRAMES) and /proc.

    player_bench.py GAME DATA_DIR [--seconds 10] [--json FILE] [--game-arg ARG]...
                    [--baseline WINDOW_BASELINE]

With --baseline, the same Xvfb then shows the baseline program's still picture, presented
whole 60 times a second, and its CPU share is the yardstick of the game's CPU ratios.

Prints one "name value" line per figure and writes them to --json. Exits 1 when the run could
not be completed (the window never appeared, the game ended early, a screen never answered).
Linux only: it reads /proc and needs Xvfb and xdotool.
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xvfb_display import find_game_window, start_xvfb

SCREEN_W, SCREEN_H = 320, 200
CLK_TCK = os.sysconf("SC_CLK_TCK")

# Screen pixels for the cursor's tip well inside the buttons' drawn boxes.
NEW_GAME = (101, 126)
NAVIGATE = (285, 17)
CANCEL = (217, 183)  # "cancle"
SCAN_DELAY = 2000  # a new game's
ROCK_CELL = (158, 78)  # the reachable small-rock cell at column 5, row 4 of DH3_3.MAP


class RunFailed(Exception):
    pass


class Trace:
    """The window's trace file, read again whenever asked."""

    def __init__(self, path):
        self.path = path
        self.presents, self.presses, self.polls = [], [], []

    def read(self):
        self.presents, self.presses, self.polls = [], [], []
        try:
            with open(self.path) as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return self
        for line in lines:
            part = line.split()
            if len(part) == 5 and part[0] == "present":
                self.presents.append((float(part[1]), int(part[2]), int(part[3]), part[4]))
            elif len(part) == 2 and part[0] == "press":
                self.presses.append(float(part[1]))
            elif len(part) == 4 and part[0] == "polls":
                self.polls.append((float(part[1]), int(part[2]), int(part[3])))
        return self


def wait_for(what, check, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = check()
        if found is not None:
            return found
        time.sleep(0.002)
    raise RunFailed("timed out waiting for " + what)


def cpu_seconds(pid):
    """CPU time of every thread of the process: from schedstat in nanoseconds where the kernel
    keeps it, else from stat in clock ticks (10 ms)."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime, stime


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Player:
    def __init__(self, game, display, trace):
        self.game, self.display, self.trace = game, display, trace
        self.env = dict(os.environ, DISPLAY=display)
        self.window = None
        self.image = None

    def xdotool(self, *args):
        out = subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                             text=True, timeout=10)
        return out.stdout

    def find_window(self):
        self.window, self.image, size = find_game_window(self.xdotool, self.game.pid)
        return size

    def move(self, px, py):
        x0, y0, w, h = self.image
        x = x0 + int((px + 0.5) * w / SCREEN_W)
        y = y0 + int((py + 0.5) * h / SCREEN_H)
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))

    def last_hash(self):
        presents = self.trace.read().presents
        return presents[-1][3] if presents else None

    def click(self, point, settle=0.25):
        """Presses and releases the left button on a screen pixel; returns the latency
        sample: (xdotool started -> answer shown, xdotool returned -> shown,
        press read by the game -> shown), in seconds."""
        self.move(*point)
        time.sleep(settle)
        before = self.last_hash()
        t0 = time.monotonic()
        self.xdotool("mousedown", "1")
        t1 = time.monotonic()
        time.sleep(0.08)
        self.xdotool("mouseup", "1")

        def answered():
            trace = self.trace.read()
            seen = next((t for t in trace.presses if t >= t0), None)
            if seen is None:
                return None
            shown = next((p[0] for p in trace.presents if p[0] >= seen and p[3] != before), None)
            return None if shown is None else (shown - t0, shown - t1, shown - seen)

        return wait_for("the answer to a click", answered, 3.0)

    def key(self, name):
        self.xdotool("key", name)


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def measure_span(player, pid, seconds):
    """CPU share of one core, polls a second and frames a second over `seconds`, and the
    machine's load average (one minute) at the end."""
    trace = player.trace
    start = time.monotonic()
    cpu0 = cpu_seconds(pid)
    time.sleep(seconds)
    cpu1 = cpu_seconds(pid)
    elapsed = time.monotonic() - start

    def spanning():
        polls = [p for p in trace.read().polls if p[0] >= start]
        if not polls:
            return None
        last = next((p for p in polls if p[0] >= polls[0][0] + seconds), None)
        return None if last is None else (polls[0], last)

    first, last = wait_for("the poll counts", spanning, 3.0)
    span = last[0] - first[0]
    presents = [p for p in trace.presents if first[0] < p[0] <= last[0]]
    res = {
        "cpu_pct": 100.0 * (cpu1 - cpu0) / elapsed,
        "polls_per_s": (last[1] - first[1]) / span,
        "frames_per_s": len(presents) / span,
        "span_s": span,
        "load": load_average(),
    }
    res.update(interval_figures(presents))
    return res


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def interval_figures(presents):
    """Frame-to-frame intervals of the presents (ms): median, p99, and the p99 of their
    distance from the median (how unevenly frames come); and how many presents showed the
    same screen as the one before (a frame shown twice)."""
    times = [p[0] for p in presents]
    intervals = [(b - a) * 1000.0 for a, b in zip(times, times[1:])]
    if len(intervals) < 10:
        return {}
    median = percentile(intervals, 0.5)
    repeats = sum(1 for a, b in zip(presents, presents[1:]) if a[3] == b[3])
    return {
        "interval_ms_median": median,
        "interval_ms_p99": percentile(intervals, 0.99),
        "interval_ms_p99_deviation": percentile([abs(i - median) for i in intervals], 0.99),
        "interval_ms_max": max(intervals),
        "repeated_screens": repeats,
    }


def measure_baseline(program, display, size, seconds):
    """CPU share of the baseline program showing its still picture in a window of the same
    size, in the same X server."""
    width, height = size.split("x")
    baseline = subprocess.Popen([program, width, height], env=dict(os.environ, DISPLAY=display,
                                SDL_VIDEODRIVER="x11"), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    try:
        env = dict(os.environ, DISPLAY=display)
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                        str(baseline.pid)], env=env, check=True, capture_output=True, timeout=10)
        time.sleep(1.0)
        start = time.monotonic()
        cpu0 = cpu_seconds(baseline.pid)
        time.sleep(seconds)
        cpu1 = cpu_seconds(baseline.pid)
        return 100.0 * (cpu1 - cpu0) / (time.monotonic() - start)
    finally:
        baseline.kill()
        baseline.wait()


def run(args):
    work = tempfile.mkdtemp(prefix="drifthaul-player-")
    xvfb = game = None
    phase = "start"
    try:
        play = os.path.join(work, "play")
        shutil.copytree(args.data, play)
        trace = Trace(os.path.join(work, "trace.log"))
        xvfb, display = start_xvfb(RunFailed)
        # Its own settings and play folders, so the player's are never touched.
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11",
                   DRIFTHAUL_TRACE_FRAMES=trace.path,
                   XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "share"))
        errors = open(os.path.join(work, "stderr.txt"), "w")
        started = time.monotonic()
        command = [os.path.abspath(args.game), "--window", "--scale", "4", *args.game_args]
        game = subprocess.Popen(command, cwd=play, env=env,
                                stdout=subprocess.DEVNULL, stderr=errors)
        player = Player(game, display, trace)
        res = {}

        first = wait_for("the first drawn screen", lambda: next(
            (p for p in trace.read().presents if p[2] > 0), None), 10.0)
        res["startup_ms"] = (first[0] - started) * 1000.0
        width, height = player.find_window()
        res["window"] = f"{width}x{height}"

        # A key ends the credits; then the title with its buttons.
        player.move(SCREEN_W // 2, SCREEN_H // 2)
        credits = first[3]
        player.key("space")
        wait_for("the title", lambda: next(
            (p for p in trace.read().presents if p[3] != credits and p[0] > first[0]), None), 5.0)
        time.sleep(0.3)
        res["title_vmhwm_kib"] = status_kib(game.pid, "VmHWM")
        phase = "idle on the title"
        title = measure_span(player, game.pid, args.seconds)
        res.update({"title_" + k: v for k, v in title.items() if not k.startswith("interval")})

        phase = "new game"
        samples = [player.click(NEW_GAME)]
        time.sleep(1.0)
        phase = "idle on the command screen"
        idle = measure_span(player, game.pid, args.seconds)
        res.update({"idle_" + k: v for k, v in idle.items()})

        phase = "navigate and cancle"
        for _ in range(args.clicks):
            samples.append(player.click(NAVIGATE))
            samples.append(player.click(CANCEL))

        phase = "scan"
        samples.append(player.click(NAVIGATE))
        samples.append(player.click(ROCK_CELL))
        # "engine sequence started." and ">> Entering Hyperspace." wait a second each.
        time.sleep(2.5)
        scan = measure_span(player, game.pid, args.seconds)
        res.update({"scan_" + k: v for k, v in scan.items()})
        # The scan draws a frame every scan_delay + 1 polls (2001 in a new game).
        res["scan_frames_drawn_per_s"] = scan["polls_per_s"] / (SCAN_DELAY + 1)
        if game.poll() is not None:
            raise RunFailed("the game ended during the scan")
        res["vmhwm_kib"] = status_kib(game.pid, "VmHWM")

        ms = sorted(s[2] * 1000.0 for s in samples)
        res["click_samples"] = len(ms)
        res["click_seen_to_shown_ms_median"] = ms[len(ms) // 2]
        res["click_seen_to_shown_ms_max"] = ms[-1]
        full = sorted(s[0] * 1000.0 for s in samples)
        res["click_press_to_shown_ms_median"] = full[len(full) // 2]
        res["click_press_to_shown_ms_max"] = full[-1]
        sent = sorted(s[1] * 1000.0 for s in samples)
        res["click_sent_to_shown_ms_median"] = sent[len(sent) // 2]
        res["click_sent_to_shown_ms_max"] = sent[-1]

        game.send_signal(signal.SIGTERM)
        game.wait(timeout=10)
        if args.baseline:
            phase = "baseline"
            res["baseline_cpu_pct"] = measure_baseline(args.baseline, display, res["window"],
                                                       args.seconds)
        return res
    except (RunFailed, subprocess.SubprocessError, OSError) as error:
        ended = game is not None and game.poll() is not None
        args.keep = True
        raise RunFailed(f"{phase}: {error}" + (" (the game had ended)" if ended else "")) from error
    finally:
        for process in (game, xvfb):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        if args.keep:
            print("kept " + work, file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("data")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--clicks", type=int, default=10,
                        help="navigate/cancle pairs clicked for the latency samples")
    parser.add_argument("--json")
    parser.add_argument("--keep", action="store_true", help="keep the trace and work directory")
    parser.add_argument("--baseline", help="the window_baseline program, for the CPU yardstick")
    parser.add_argument("--game-arg", dest="game_args", action="append", default=[],
                        help="an option for the game after --window --scale 4 (repeatable)")
    args = parser.parse_args()
    try:
        res = run(args)
    except (RunFailed, subprocess.SubprocessError, OSError) as error:
        print(f"player_bench: {error}", file=sys.stderr)
        return 1
    for key, value in res.items():
        print(f"{key} {value:.3f}" if isinstance(value, float) else f"{key} {value}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(res, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
