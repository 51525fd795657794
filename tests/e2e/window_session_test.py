#!/usr/bin/env python3
"""A window session recorded and replayed: the real game under Xvfb, driven by xdotool pressing
real mouse buttons and keys, records itself; the headless runner replays the recording.

    window_session_test.py CASE --game GAME --mapmaker MAPMAKER --headless HEADLESS --data DATA_DIR
                           [--icon PNG] [--wine WINE]

CASE is one of
  replay      a new game, a move to a station, a purchase, a scan played with keys, a save, an
              exit to the title, an F12 screenshot, and the window closed: the replay ends with
              the window's save file and the screenshot's picture, and on changed data it warns
  killed      the window's connection killed in the middle of a scan: the recording kept what
              came before and replays without an error
  mapmaker    the map maker: a new map named with typed digits, tiles placed with the arrow and
              digit keys, a save, an F12 screenshot, and the window closed: the replay saves the
              same map and ends on the screenshot's picture, watched in the window as well
  window      the window on a display with no window manager: its icon is the desktop entry's
              (--icon, the 64x64 one), F11 and Alt+Enter switch fullscreen and back and the
              settings keep the last windowed size, F1 shows the help card on the title and the
              command screen, and an Escape pressed on the command screen never reaches the scan
              that opens next
  message-box the Windows edition only (--wine): started with no console, as from Explorer, the
              window game answers --version and a wrong option in a message box

Every step waits for a state: the recording showing that the game read the press, the release
or the key; the frame trace showing that the picture changed and then stood still for a second
of polls. Exits 77 (skipped) when Xvfb or xdotool is missing.

With --wine, the programs are the Windows edition's, run under that Wine: Wine's X11 driver
makes real X windows, so the same steps drive them. Each run has a Wine folder of its own,
linked from the one in WINEPREFIX (scripts/test-windows.sh makes it), so that its Wine desktop
opens on this run's display; the programs are given their paths as Windows sees them (Z:), a
window is closed with Alt+F4 as Windows has no signal for it, and the icon Wine shows is the
system's icon size (the desktop entry's 32x32).
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "perf"))
from xvfb_display import find_game_window, start_xvfb  # noqa: E402

SCREEN_W, SCREEN_H = 320, 200
TIMEOUT = 60.0  # seconds for any one state; a loaded machine is slow, never this slow

# Hit-test points (mx, my) of the game's buttons and cells; the pixel under the pointer is one
# right and one down of them.
NEW_GAME = (100, 125)
NAVIGATE = (284, 16)
STATION = (172, 93)  # the space station east of the start in DH3_3.MAP
ROCKS = (187, 93)  # small rocks east of the station
BUY_FUEL = (114, 104)
EXIT_MARKET = (212, 179)
SAVE_GAME = (284, 178)
EXIT = (284, 187)


class Failed(Exception):
    pass


class Linux:
    """The programs as they are: Linux programs, closed with a signal."""

    def command(self, program, *args):
        return [program, *args]

    def path(self, path):
        return path

    def environment(self, env):
        return env

    def close(self, session):
        session.game.send_signal(signal.SIGTERM)

    def finish(self):
        pass


class Wine:
    """Windows programs under Wine, in a Wine folder of this run's own."""

    def __init__(self, wine, work):
        self.wine = wine
        self.prefix = os.path.join(work, "wine")
        source = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine")
        if not os.path.isfile(os.path.join(source, "system.reg")):
            raise Failed(f"no Wine folder in {source} (scripts/test-windows.sh makes one)")
        # Wine writes its registry files anew, never into them, and nothing of the rest: links
        # make the folder in no time.
        shutil.copytree(source, self.prefix, symlinks=True, copy_function=link_or_copy)

    def command(self, program, *args):
        return [self.wine, program, *args]

    def path(self, path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def environment(self, env):
        return dict(env, WINEPREFIX=self.prefix, WINEDEBUG="-all")

    def close(self, session):
        session.xdotool("key", "--window", session.window, "alt+F4")

    def finish(self):
        """Ends what is left of this folder's Wine (its server, its desktop)."""
        server = os.path.join(os.path.dirname(self.wine), "wineserver")
        subprocess.run([server, "-k"], env=self.environment(os.environ), timeout=TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.prefix, ignore_errors=True)


def link_or_copy(source, target):
    """A hard link, or a copy where links cannot be made. A file gone meanwhile is left out: the
    temporary that Wine's server writes a registry file anew through, in a folder in use."""
    try:
        os.link(source, target)
    except FileNotFoundError:
        pass
    except OSError:
        shutil.copy2(source, target)


def wait_for(what, check, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = check()
        if found:
            return found
        time.sleep(0.01)
    raise Failed("timed out waiting for " + what)


def png_pixels(path):
    """The RGB bytes of an 8-bit RGB or RGBA PNG without interlacing."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failed(path + " is not a PNG")
    pos, idat, width, height, bpp = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
            bpp = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * bpp
    previous, rows, i = bytearray(stride), [], 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(v for k, v in enumerate(line) if k % bpp < 3))
        previous = line
    return width, height, b"".join(rows)


class Session:
    """The game in its window, recording to `recording`, with its frame trace."""

    def __init__(self, args, work, display, mode=None, program=None, scale=True):
        os.makedirs(work, exist_ok=True)
        self.work = work
        self.play = os.path.join(work, "play")
        shutil.copytree(args.data, self.play)
        self.recording = os.path.join(work, "session.script")
        self.trace = os.path.join(work, "trace.txt")
        host = args.host
        self.env = host.environment(dict(
            os.environ, DISPLAY=display, XDG_CONFIG_HOME=host.path(os.path.join(work, "config")),
            DRIFTHAUL_TRACE_FRAMES=host.path(self.trace)))
        self.env.pop("SDL_VIDEODRIVER", None)
        # In the sanitizer build, as scripts/test.sh runs it: system libraries' leaks are not ours.
        if "suppressions=" not in self.env.get("LSAN_OPTIONS", ""):
            suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                        "lsan.supp")
            self.env["LSAN_OPTIONS"] = ":".join(
                filter(None, [self.env.get("LSAN_OPTIONS"), "suppressions=" + suppressions]))
        self.out = open(os.path.join(work, "game-output.txt"), "w")
        self.host = host
        mode = mode or ["--record", host.path(self.recording)]
        program = program or args.game
        size = ["--scale", "3"] if scale else []
        self.game = subprocess.Popen(host.command(program, "--play-dir", host.path(self.play),
                                                  *mode, *size),
            cwd=work, env=self.env, stdout=self.out, stderr=subprocess.STDOUT)
        self.window, self.image, _ = find_game_window(self.xdotool, self.game.pid)
        self.read_mark = 0  # the frame trace's poll counts before the game read the last input

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                              text=True, timeout=30).stdout

    def alive(self):
        if self.game.poll() is not None:
            raise Failed("the game ended early; its output:\n" + self.output())
        return True

    def output(self):
        self.out.flush()
        with open(os.path.join(self.work, "game-output.txt")) as f:
            return f.read()

    def lines(self, prefix):
        """How many lines of the recording (as flushed so far) start with prefix."""
        try:
            with open(self.recording) as f:
                return sum(1 for line in f if line.startswith(prefix))
        except FileNotFoundError:
            return 0

    def presents(self):
        """The frame trace's presents and poll counts: (time, hash) and (time, polls)."""
        presents, polls = [], []
        try:
            with open(self.trace) as f:
                for line in f.read().splitlines():
                    part = line.split()
                    if len(part) == 5 and part[0] == "present":
                        presents.append((float(part[1]), part[4]))
                    elif len(part) == 4 and part[0] == "polls":
                        polls.append((float(part[1]), int(part[2])))
        except FileNotFoundError:
            pass
        return presents, polls

    def read(self, what, check):
        """Waits until the recording shows that the game read an input. The recording may show it
        before the game answers (Wine's C library writes every line at once), so the picture's
        standing still counts only from then on."""
        wait_for(what, lambda: self.alive() and check())
        self.read_mark = len(self.presents()[1])

    def settled(self):
        """Waits until no frame was presented while a second of polls (120,000) passed since the
        game read the last input."""
        def still():
            self.alive()
            presents, polls = self.presents()
            last = presents[-1][0] if presents else 0.0
            after = [count for t, count in polls[self.read_mark:] if t > last]
            return len(after) >= 2 and after[-1] - after[0] >= 120000
        wait_for("the picture to stand still", still)

    def polling_again(self):
        """Waits until the game polls again after it read the last input: the waits that follow
        a press (the engine's, the hyperspace's) are no polls, and a key sent during one would
        end it instead of reaching the screen that comes after."""
        wait_for("the game to poll again",
                 lambda: self.alive() and len(self.presents()[1]) > self.read_mark)

    def move(self, point):
        x0, y0, w, h = self.image
        px, py = point[0] + 1, point[1] + 1
        x = x0 + int((px + 0.5) * w / SCREEN_W)
        y = y0 + int((py + 0.5) * h / SCREEN_H)
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))

    def press(self, point):
        presses = self.lines("press ")
        self.move(point)
        self.xdotool("mousedown", "1")
        self.read("the game to read the press", lambda: self.lines("press ") > presses)

    def release(self, wait=True):
        releases = self.lines("release")
        self.xdotool("mouseup", "1")
        if wait:
            self.read("the game to read the release", lambda: self.lines("release") > releases)

    def click(self, point, settle=True):
        self.press(point)
        self.release()
        if settle:
            self.settled()

    def key(self, name, line):
        count = self.lines(line)
        self.xdotool("key", "--window", self.window, name)
        self.read("the game to get the key " + name,
                  lambda: self.lines(line) + self.lines("wait" + line) > count)

    def screenshot(self, folder=None):
        folder = folder or os.path.join(self.play, "screenshots")
        before = set(os.listdir(folder)) if os.path.isdir(folder) else set()
        self.xdotool("key", "--window", self.window, "F12")

        def taken():
            self.alive()
            now = set(os.listdir(folder)) if os.path.isdir(folder) else set()
            new = sorted(now - before)
            return os.path.join(folder, new[0]) if new else None
        shot = wait_for("the F12 screenshot", taken)
        wait_for("the screenshot to be written", lambda: "screenshot " in self.output())
        return shot

    def trace_lines(self, prefix):
        try:
            with open(self.trace) as f:
                return [line.split() for line in f.read().splitlines() if line.startswith(prefix)]
        except FileNotFoundError:
            return []

    def help_card(self, open_with, close_with):
        """F1 shows the help card (the frame trace says so) and no poll passes until `close_with`
        (an xdotool command) closes it; neither key nor click reaches the game."""
        shown = len(self.trace_lines("help "))
        before = [self.lines(kind) for kind in ("key ", "press ", "waitkey ")]
        self.xdotool("key", "--window", self.window, open_with)
        wait_for("the help card", lambda: self.alive() and len(self.trace_lines("help ")) > shown)
        self.xdotool(*close_with)
        wait_for("the help card to close",
                 lambda: self.alive() and len(self.trace_lines("help ")) > shown + 1)
        on, off = self.trace_lines("help ")[shown:shown + 2]
        if (on[2], off[2]) != ("on", "off"):
            raise Failed(f"the help card did not open and close: {on} {off}")
        polled = [line for line in self.trace_lines("polls ")
                  if float(on[1]) < float(line[1]) < float(off[1])]
        if polled:
            raise Failed(f"the game polled while the help card showed: {polled}")
        self.settled()
        after = [self.lines(kind) for kind in ("key ", "press ", "waitkey ")]
        if after != before:
            raise Failed("a key or a click of the help card reached the game")

    def geometry(self):
        sizes = {}
        for line in self.xdotool("getwindowgeometry", "--shell", self.window).splitlines():
            key, _, value = line.partition("=")
            sizes[key] = int(value)
        return sizes["WIDTH"], sizes["HEIGHT"]

    def wait_for_size(self, size, what):
        """Waits until the window has the size, then finds its picture in it again."""
        wait_for(what, lambda: self.alive() and self.geometry() == size)
        self.window, self.image, _ = find_game_window(self.xdotool, self.game.pid)

    def close(self):
        """Asks the window to close, as its close button does, and waits for the game to end."""
        self.host.close(self)
        status = self.game.wait(timeout=TIMEOUT)
        if status != 0:
            raise Failed(f"the game ended with status {status}:\n" + self.output())

    def kill_connection(self):
        """Cuts the window's X connection, as a crashed display would."""
        self.xdotool("windowkill", self.window)
        self.game.wait(timeout=TIMEOUT)

    def stop(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.out.close()


def replay(args, work, recording, tail, name, program="game"):
    """Runs the recording with lines before and after it in a fresh copy of the data; what
    those lines write goes to work."""
    where = os.path.join(work, name)
    shutil.copytree(args.data, where)
    script = os.path.join(work, name + ".script")
    with open(recording) as f:
        body = f.read()
    with open(script, "w") as f:
        f.write(f"final {name}-final.png\n" + body + tail)
    host = args.host
    run = subprocess.run(host.command(args.headless, "--output", host.path(work), program,
                                      host.path(script)),
                         cwd=where, env=host.environment(os.environ), capture_output=True,
                         text=True, timeout=600)
    return run, where


def watch_replay(args, work, display, recording, shot, program="game"):
    watching = Session(args, os.path.join(work, "watch"), display,
                       ["--replay", args.host.path(recording)],
                       args.mapmaker if program == "mapmaker" else args.game)
    try:
        wait_for("the replay to finish", lambda: watching.alive() and
                 "replay finished" in watching.output(), timeout=600)
        # A replay plays in a copy of the play directory, which its screenshots go to as well.
        watched = watching.screenshot(os.path.join(watching.play, "recordings", "replay",
                                                   "screenshots"))
        # The replay ends at the key's press, and its window goes with it.
        watching.xdotool("keydown", "--window", watching.window, "Escape")
        if watching.game.wait(timeout=TIMEOUT) != 0:
            raise Failed("the watched replay did not end cleanly:\n" + watching.output())
    finally:
        watching.stop()
    if png_pixels(watched) != png_pixels(shot):
        raise Failed("the replay watched in the window ends on another picture")
    if os.path.exists(os.path.join(watching.play, "recordings", f"last-{program}.script")):
        raise Failed("watching a replay recorded a session of its own")
    saved = "dh23_4.map" if program == "mapmaker" else "savegame.txt"
    if os.path.exists(os.path.join(watching.play, saved)):
        raise Failed(f"the watched replay's {saved} went into the player's play directory")
    if not os.path.exists(os.path.join(watching.play, "recordings", "replay", saved)):
        raise Failed(f"the watched replay wrote no {saved} where replays play")


def play_full_session(session):
    session.click(NEW_GAME)
    session.click(NAVIGATE)
    session.click(STATION)  # docks: the station market opens
    session.click(BUY_FUEL)
    session.click(EXIT_MARKET)
    session.click(NAVIGATE)
    # Onto the rocks: the scan mode, played with keys while it runs.
    session.press(ROCKS)
    session.polling_again()
    session.key("space", "key space")
    session.key("Left", "key left")
    session.key("Up", "key up")
    session.key("Escape", "key esc")
    session.release()
    session.settled()
    session.click(SAVE_GAME)
    session.click(EXIT)  # back to the title screen
    return session.screenshot()


def check_replayed_trip(args, work, session, shot):
    """The session's recording replayed in the runner ends where the window did: its state, its
    last picture and its save; and the trip shows in them (two moves, fuel bought, shots fired).
    Returns the replay's play directory."""
    run, where = replay(args, work, session.recording, "state replay-state.txt\n", "replay")
    if run.returncode != 0 or "warning" in run.stderr:
        raise Failed(f"the replay ended with {run.returncode}:\n{run.stdout}{run.stderr}")
    # The window's own state dump at its end, by its fingerprint in the recording's last line.
    if "the end state matches the recording's" not in run.stdout:
        raise Failed("the replay's end state is not the window's:\n" + run.stdout)
    # The game's own last picture and its save, exactly.
    if png_pixels(f"{work}/replay-final.png") != png_pixels(shot):
        raise Failed("the replay's last screen differs from the window's F12 screenshot")
    window_save = open(os.path.join(session.play, "savegame.txt"), "rb").read()
    replay_save = open(os.path.join(where, "savegame.txt"), "rb").read()
    if window_save != replay_save:
        raise Failed("the replay's save differs from the window's")
    state = dict(line.split("=", 1) for line in
                 open(f"{work}/replay-state.txt").read().splitlines() if "=" in line)
    # What the session did shows: two moves in the state (the title resets the rest), and in the
    # save's first record (credits, power, score, hp, armor, fuel, food, shield, ammo, ...)
    # the fuel bought and the shots of the scan.
    first = [int(v) for v in replay_save.split(b"\r\n")[0].split(b",")]
    if state.get("km") != "2" or first[0] >= 250 or first[8] >= 50:
        raise Failed(f"the session did not move twice, buy and fire: km={state.get('km')}, "
                     f"save {first}")
    return where


def case_replay(args, work, display):
    session = Session(args, work, display)
    try:
        shot = play_full_session(session)
        session.close()
    finally:
        session.stop()

    where = check_replayed_trip(args, work, session, shot)

    # Watched in the window at real speed, the replay ends on the same picture, and the last
    # picture stays until Escape.
    watch_replay(args, work, display, session.recording, shot)

    # The same recording on a changed map: a clear warning, on stderr and on the last line.
    changed = os.path.join(work, "changed-data")
    shutil.copytree(args.data, changed)
    map_file = next(n for n in os.listdir(changed) if n.lower() == "dh3_3.map")
    with open(os.path.join(changed, map_file), "ab") as f:
        f.write(b"\r\n")
    run, _ = replay(argparse.Namespace(**{**vars(args), "data": changed}), work,
                    session.recording, "", "changed")
    if "dh3_3.map differs" not in run.stderr or "differs from the recording" not in run.stdout:
        raise Failed(f"no clear warning for a changed map:\n{run.stdout}{run.stderr}")


def play_with_keys_alone(session):
    """The trip of play_full_session with keys alone: Tab shows the highlight, the arrows move it,
    Enter and Escape press buttons (recorded as the presses they stand for)."""
    def walk(name):
        session.xdotool("key", "--window", session.window, name)
        session.settled()

    def press_with(name, settle=True):
        presses = session.lines("press ")
        session.xdotool("key", "--window", session.window, name)
        session.read("the key " + name + " to press a button",
                     lambda: session.lines("press ") > presses)
        if settle:
            session.settled()

    walk("Tab")
    press_with("Return")  # new game
    press_with("Return")  # navigate, the command screen's first button
    for name in ["Right", "Right", "Down"]:
        walk(name)  # from the first dot (4, 4) to the station (6, 5)
    press_with("Return")
    press_with("Return")  # "+fuel", the market's first button
    press_with("Escape")  # "exit market"
    press_with("Return")  # navigate
    walk("Right")
    walk("Right")  # from (5, 4) past the blank (7, 4) to the rocks (7, 5)
    press_with("Return", settle=False)  # the scan, whose picture never stands still
    session.polling_again()
    session.key("space", "key space")
    session.key("Left", "key left")
    session.key("Up", "key up")
    session.key("Escape", "key esc")
    session.settled()
    walk("shift+Tab")  # from "navigate" round to "exit"
    walk("shift+Tab")
    press_with("Return")  # save game
    walk("Tab")
    press_with("Return")  # exit: back to the title screen
    return session.screenshot()


def case_keyboard(args, work, display):
    session = Session(args, work, display)
    try:
        shot = play_with_keys_alone(session)
        session.close()
    finally:
        session.stop()
    check_replayed_trip(args, work, session, shot)
    for line in open(session.recording).read().splitlines():
        if line.startswith("key ") and line.split()[1] in ("tab", "shift+tab", "enter"):
            raise Failed("a key that walked the buttons reached the recording: " + line)


def case_killed(args, work, display):
    session = Session(args, work, display)
    try:
        session.click(NEW_GAME)
        session.click(NAVIGATE)
        session.press(ROCKS)  # the scan mode, which the window's end interrupts
        session.polling_again()
        session.key("space", "key space")
        session.key("Left", "key left")
        # Everything the game read is flushed within a quarter of a second of polls.
        wait_for("the recording to be flushed", lambda: session.lines("key left") > 0)
        session.kill_connection()
    finally:
        session.stop()
    run, _ = replay(args, work, session.recording, "", "replay")
    if run.returncode != 0:
        raise Failed(f"the cut-off recording did not replay:\n{run.stdout}{run.stderr}")
    if session.lines("press ") < 3:
        raise Failed("the recording lost presses made before the window went")


def case_mapmaker(args, work, display):
    session = Session(args, work, display, program=args.mapmaker)
    try:
        # A new map: its column, then its row, each typed and ended with Enter.
        for name, line in [("n", "key n"), ("2", "key 2"), ("3", "key 3"), ("Return", "key enter"),
                           ("4", "key 4"), ("Return", "key enter")]:
            session.key(name, line)
        # Tiles placed where the arrows lead: a planet, a space station, small rocks.
        for name, line in [("Right", "key right"), ("Right", "key right"), ("4", "key 4"),
                           ("Down", "key down"), ("5", "key 5"), ("Down", "key down"),
                           ("2", "key 2"), ("s", "key s")]:
            session.key(name, line)
        session.settled()
        shot = session.screenshot()
        session.close()
    finally:
        session.stop()
    saved = os.path.join(session.play, "dh23_4.map")
    if not os.path.exists(saved):
        raise Failed("the map maker saved no dh23_4.map:\n" + session.output())

    run, where = replay(args, work, session.recording, "", "replay", "mapmaker")
    if run.returncode != 0 or "warning" in run.stderr:
        raise Failed(f"the replay ended with {run.returncode}:\n{run.stdout}{run.stderr}")
    if png_pixels(f"{work}/replay-final.png") != png_pixels(shot):
        raise Failed("the replay's last screen differs from the window's F12 screenshot")
    if open(os.path.join(where, "dh23_4.map"), "rb").read() != open(saved, "rb").read():
        raise Failed("the replay's map differs from the one the window saved")
    watch_replay(args, work, display, session.recording, shot, "mapmaker")


def read_settings(work):
    path = os.path.join(work, "config", "drifthaul", "settings.txt")
    with open(path) as f:
        return dict(line.strip().split("=", 1) for line in f if "=" in line and line[0] != "#")


def display_size(session):
    width, height = session.xdotool("getdisplaygeometry").split()
    return int(width), int(height)


def check_icon(session, icon_png):
    """The first picture of the window's _NET_WM_ICON is the desktop entry's icon of the same
    size, pixel for pixel (ARGB words; transparent pixels are 0 in both). Wine adds a smaller
    one after it."""
    def icon():
        session.alive()
        out = subprocess.run(["xprop", "-id", session.window, "-f", "_NET_WM_ICON", "32c",
                              "=$0+\n", "_NET_WM_ICON"], env=session.env, capture_output=True,
                             text=True, timeout=30).stdout
        _, _, values = out.partition("=")
        words = [int(v) for v in values.replace(",", " ").split()]
        return words if len(words) > 2 else None
    words = wait_for("the window's icon", icon)
    width, height, rgb = png_pixels(icon_png)
    if words[:2] != [width, height]:
        raise Failed(f"the window's icon is {words[:2]}, the desktop's {width}x{height}")
    shown = b"".join(bytes(((w >> 16) & 255, (w >> 8) & 255, w & 255))
                     for w in words[2:2 + width * height])
    if shown != rgb:
        raise Failed("the window's icon is not the desktop entry's")


def case_window(args, work, display):
    windowed = (800, 600)
    session = Session(args, os.path.join(work, "first"), display)
    try:
        check_icon(session, args.icon)
        # No window manager: the window goes fullscreen by itself and back to its own size.
        session.xdotool("windowsize", session.window, str(windowed[0]), str(windowed[1]))
        session.wait_for_size(windowed, "the window to take its new size")
        session.xdotool("key", "--window", session.window, "F11")
        session.wait_for_size(display_size(session), "fullscreen")
        session.xdotool("key", "--window", session.window, "F11")
        session.wait_for_size(windowed, "the window's own size again")
        session.xdotool("key", "--window", session.window, "alt+Return")
        session.wait_for_size(display_size(session), "fullscreen by Alt+Enter")

        # F1 on the title and on the command screen: a key closes the card, and a click.
        session.settled()
        session.help_card("F1", ["key", "--window", session.window, "a"])

        # An Escape on the command screen, which reads no keys, is dropped there: the scan that
        # opens next reads its own keys (the replay's state shows the shot fired in it).
        session.click(NEW_GAME)
        session.help_card("F1", ["click", "1"])
        session.click(NAVIGATE)
        session.click(STATION)
        session.click(EXIT_MARKET)  # the rocks are in reach from here
        session.key("Escape", "key esc")
        session.click(NAVIGATE)
        session.press(ROCKS)
        session.polling_again()
        session.key("space", "key space")
        session.key("Escape", "key esc")
        session.release()
        session.settled()
        session.close()
    finally:
        session.stop()
    settings = read_settings(session.work)
    if (settings.get("fullscreen"), settings.get("window_width"),
            settings.get("window_height")) != ("yes", "800", "600"):
        raise Failed(f"the settings do not keep the last windowed size: {settings}")
    run, _ = replay(args, work, session.recording, "state state.txt\n", "replay")
    if run.returncode != 0 or "the end state matches the recording's" not in run.stdout:
        raise Failed(f"the replay ended with {run.returncode}:\n{run.stdout}{run.stderr}")
    state = dict(line.split("=", 1) for line in open(f"{work}/state.txt").read().splitlines()
                 if "=" in line)
    if state.get("ammo") != "49":
        raise Failed(f"the scan did not fire its one shot (ammo {state.get('ammo')}): the Escape "
                     "from the command screen ended it")

    # Started fullscreen, as the settings now say, it covers the display and comes back to the
    # size it had as a window.
    shutil.copytree(os.path.join(session.work, "config"), os.path.join(work, "second", "config"))
    second = Session(args, os.path.join(work, "second"), display, scale=False)
    try:
        second.wait_for_size(display_size(second), "fullscreen at the start")
        second.xdotool("key", "--window", second.window, "F11")
        second.wait_for_size(windowed, "the remembered windowed size")
    finally:
        second.stop()


def fixed_size_window(env, name):
    """A shown window of that name whose size is fixed (a box, never the game's resizable
    window), or None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"], env=env,
                           capture_output=True, text=True, timeout=30).stdout.split()
    for window in found:
        hints = subprocess.run(["xprop", "-id", window, "WM_NORMAL_HINTS"], env=env,
                               capture_output=True, text=True, timeout=30).stdout
        sizes = [line.split(":")[1].strip() for line in hints.splitlines()
                 if "minimum size" in line or "maximum size" in line]
        if len(sizes) == 2 and sizes[0] == sizes[1]:
            return window, sizes[0]
    return None


def case_message_box(args, work, display):
    """Wine's start /unix starts a program as Explorer does, with no console to attach to: the
    window game's answer comes in a message box, and nothing else; Enter closes it and the
    program ends with the answer's status. The wrong option's box, which holds the usage too, is
    the taller."""
    if not isinstance(args.host, Wine):
        raise Failed("the message box is the Windows edition's: run the case with --wine")
    env = args.host.environment(dict(os.environ, DISPLAY=display))
    heights = []
    for option, status in [(["--version"], 0), (["--scale", "nonsense"], 2)]:
        output = os.path.join(work, "output.txt")
        with open(output, "w") as out:
            started = subprocess.Popen(args.host.command("start", "/wait", "/unix", args.game,
                                                         *option),
                                       env=env, stdout=out, stderr=subprocess.STDOUT)
        try:
            def box():
                if started.poll() is not None:
                    raise Failed(f"{option} ended with no message box: " + open(output).read())
                return fixed_size_window(env, "Drifthaul")
            window, size = wait_for(f"the message box for {option}", box)
            heights.append(int(size.split()[-1]))
            subprocess.run(["xdotool", "key", "--window", window, "Return"], env=env,
                           capture_output=True, timeout=30)
            ended = started.wait(timeout=TIMEOUT)
        finally:
            if started.poll() is None:
                started.kill()
                started.wait()
        if ended != status:
            raise Failed(f"{option} ended with {ended}, not {status}")
        if open(output).read().strip():
            raise Failed(f"{option} was answered on the output too: " + open(output).read())
    if heights[1] <= heights[0]:
        raise Failed(f"the wrong option's box is no taller than the version's: {heights}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["replay", "killed", "mapmaker", "window", "keyboard",
                                         "message-box"])
    parser.add_argument("--game", required=True)
    parser.add_argument("--mapmaker", required=True)
    parser.add_argument("--headless", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--icon", required=False, help="the desktop entry's icon of the size the "
                        "window shows (64x64; under Wine 32x32)")
    parser.add_argument("--wine", help="the Wine that runs the programs, a Windows edition's")
    args = parser.parse_args()
    needed = ["Xvfb", "xdotool"] + (["xprop"] if args.case == "window" else [])
    if not all(shutil.which(tool) for tool in needed):
        print("skipped: " + ", ".join(needed) + " are needed (scripts/setup.sh installs them)")
        return 77
    xvfb, display = start_xvfb(Failed)
    work = tempfile.mkdtemp(prefix="dh-window-session-")
    args.host = Linux()
    try:
        if args.wine:
            args.host = Wine(args.wine, work)
        cases = {"replay": case_replay, "killed": case_killed, "mapmaker": case_mapmaker,
                 "window": case_window, "keyboard": case_keyboard,
                 "message-box": case_message_box}
        cases[args.case](args, work, display)
    except Failed as failure:
        print("FAILED:", failure)
        print("files kept in", work)
        return 1
    finally:
        args.host.finish()
        xvfb.terminate()
        xvfb.wait()
    shutil.rmtree(work)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
