#!/usr/bin/env python3
"""Plays both strategies of the play-testing player for 15, 30 and 60 minutes at a person's
pace over several seeds and prints the README's table: the median worth (cash plus the price
of the ship and the equipment fitted), the median clicks per trip, and how many ships lived.

    playtest_minutes.py PLAYTEST [--seeds N] [--data DIR]
"""

import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess

MINUTES = [15, 30, 60]
STRATEGIES = ["home", "travel"]


def play(program, seed, minutes, strategy, data):
    command = [program, "--seed", str(seed), "--minutes", str(minutes), "--strategy", strategy]
    if data:
        command += ["--data", data]
    text = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    number = lambda pattern: int(re.search(pattern, text).group(1))
    return {
        "worth": number(rf"worth at minute {minutes}: (-?\d+)"),
        "clicks": number(r"clicks per trip: (\d+)"),
        "alive": re.search(rf"alive at minute {minutes}: (\w+)", text).group(1) == "yes",
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seeds", type=int, default=8)
    parser.add_argument("--data")
    args = parser.parse_args()
    jobs = [(s, m, st) for st in STRATEGIES for m in MINUTES for s in range(1, args.seeds + 1)]
    workers = max(1, min(8, (os.cpu_count() or 2) // 2))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        results = dict(zip(jobs, pool.map(lambda j: play(args.program, *j, args.data), jobs)))
    print(f"| Strategy | minute 15 | minute 30 | minute 60 | clicks per trip | alive at 60 |")
    print("|---|---|---|---|---|---|")
    medians = {}
    for st in STRATEGIES:
        cells = []
        for m in MINUTES:
            runs = [results[(s, m, st)] for s in range(1, args.seeds + 1)]
            medians[(st, m)] = statistics.median(r["worth"] for r in runs)
            cells.append(f"{medians[(st, m)]:,.0f}")
        last = [results[(s, 60, st)] for s in range(1, args.seeds + 1)]
        clicks = statistics.median(r["clicks"] for r in last)
        alive = sum(r["alive"] for r in last)
        print(f"| {st} | " + " | ".join(cells) + f" | {clicks:.0f} | {alive} of {args.seeds} |")
    ratio = medians[("travel", 60)] / medians[("home", 60)]
    print(f"\ntravel / home at minute 60: {ratio:.2f}")


if __name__ == "__main__":
    main()
