"""A private Xvfb display for the window's scripted sessions: the window session test and the
window benchmark (tools/perf/player_bench.py) both start theirs here."""

import os
import subprocess


def start_xvfb(failure):
    """Starts Xvfb on a display number it picks itself; returns the process and its DISPLAY
    (":N"). Raises `failure` when Xvfb ends before naming its display."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise failure("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def find_game_window(xdotool, pid):
    """The window of process `pid` once it is shown, where its picture lies in it and its size:
    (window id, (x, y, w, h), (width, height)). The picture is the largest 4:3 rectangle that
    fits, centred (bars around it). `xdotool(*args)` runs xdotool on the display, returning its
    output."""
    window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(pid)).split()[0]
    geometry = {}
    for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        geometry[key] = int(value)
    width, height = geometry["WIDTH"], geometry["HEIGHT"]
    w = min(width, height * 4 // 3)
    h = min(height, (w * 3 * 2 + 4) // 8)
    return window, ((width - w) // 2, (height - h) // 2, w, h), (width, height)
