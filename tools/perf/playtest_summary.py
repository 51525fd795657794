#!/usr/bin/env python3
"""Plays the play-testing player over several seeds and prints each seed's figures and their
medians: credits on day 60 and the net a day, the first day each kind of upgrade was
affordable, and how many ships lived.

    playtest_summary.py PLAYTEST [--seeds N] [--horizon DAYS] [--data DIR]
"""

import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess

SHOPS = ["weapons depot", "armor laboratory", "engine shop", "ship hangar"]


def play(program, seed, horizon, data):
    command = [program, "--seed", str(seed), "--horizon", str(horizon)]
    if data:
        command += ["--data", data]
    text = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    credits = [int(v) for line in text.splitlines() if line.strip().startswith("day ")
               for v in line.split(":", 1)[1].split()]
    upgrades = {}
    for shop in SHOPS:
        found = re.search(re.escape(shop) + r"\s+(.*?)\s{2,}(day (\d+)|not by day (\d+))", text)
        upgrades[shop] = (found.group(1), int(found.group(3)) if found.group(3) else None)
    alive = re.search(r"alive after 60 days: (\w+)", text).group(1) == "yes"
    # A game over before day 60 keeps its last credits for the days after.
    credits += credits[-1:] * (61 - len(credits))
    # The whole run's earnings a day: every credit in and out, research included.
    purposes = re.search(r"credits by purpose:(.*)", text).group(1)
    played = int(re.search(r"over all (\d+) days", text).group(1))
    earned = sum(int(v) for v in re.findall(r"[+-]\d+", purposes)) / max(1, played)
    return {"seed": seed, "credits": credits, "upgrades": upgrades, "alive": alive,
            "earned": earned}


def median_day(runs, shop, horizon):
    days = [r["upgrades"][shop][1] for r in runs]
    reached = sorted(d if d is not None else horizon + 1 for d in days)
    middle = statistics.median_low(reached)
    return f"day {middle}" if middle <= horizon else f"after day {horizon}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seeds", type=int, default=8)
    parser.add_argument("--horizon", type=int, default=240)
    parser.add_argument("--data")
    args = parser.parse_args()
    workers = max(1, min(8, (os.cpu_count() or 2) // 2))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        runs = list(pool.map(lambda s: play(args.program, s, args.horizon, args.data),
                             range(1, args.seeds + 1)))
    for r in runs:
        days = " ".join(f"{shop.split()[0]} {r['upgrades'][shop][1]}" for shop in SHOPS)
        print(f"seed {r['seed']}: day 60 credits {r['credits'][60]}, first affordable: {days}")
    net = [(r["credits"][60] - r["credits"][0]) / 60 for r in runs]
    print(f"median over {len(runs)} seeds: credits on day 60 "
          f"{statistics.median(r['credits'][60] for r in runs):.0f}, "
          f"net {statistics.median(net):+.1f} a day (over the whole run, mean "
          f"{statistics.mean(r['earned'] for r in runs):+.1f}); alive after 60 days: "
          f"{sum(r['alive'] for r in runs)} of {len(runs)}")
    for shop in SHOPS:
        item = runs[0]["upgrades"][shop][0]
        print(f"  first {shop:17} ({item}): {median_day(runs, shop, args.horizon)}")


if __name__ == "__main__":
    main()
