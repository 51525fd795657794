#!/usr/bin/env python3
"""Prints the performance table (markdown) from the headless benchmarks' JSON report and one
or more player_bench.py JSON results (the median of the runs is shown).

    bench_table.py --benchmarks FILE [--player FILE]... [--machine TEXT]
"""

import argparse
import json
import statistics

TICKS_PER_DAY = 51 * 30001
PACE = 120000.0


def headless_figures(path):
    with open(path) as f:
        report = json.load(f)
    found = {}
    for bench in report.get("benchmarks", []):
        if bench.get("error_occurred"):
            continue
        found[bench["name"]] = bench
    return found


def player_figures(paths):
    runs = []
    for path in paths:
        with open(path) as f:
            runs.append(json.load(f))
    if not runs:
        return {}, 0
    merged = {}
    for key in runs[0]:
        values = [run[key] for run in runs if key in run]
        if all(isinstance(v, (int, float)) for v in values):
            merged[key] = statistics.median(values)
        else:
            merged[key] = values[0]
    return merged, len(runs)


def rate(value):
    if value >= 1e6:
        return f"{value / 1e6:.1f} M/s"
    return f"{value / 1e3:.1f} k/s"


def verdict(ok):
    return "yes" if ok else "**no**"


def rows_headless(found):
    rows = []
    cases = [
        ("BM_CommandScreenPolls", "command screen (idle)"),
        ("BM_ScanPolls/2000", "scan mode, `scan_delay` 2000 (new game)"),
        ("BM_ScanPolls/-1", "scan mode, `scan_delay` -1 (a frame every pass)"),
        ("BM_MarketPolls", "space station market (idle)"),
    ]
    for name, label in cases:
        if name in found:
            rows.append((f"Headless polling passes, {label}", "",
                         rate(found[name]["items_per_second"]), ""))
    day = found.get("BM_CommandScreenGameDay")
    if day:
        seconds = day["real_time"] / 1000.0 if day.get("time_unit") == "ms" else day["real_time"]
        rows.append((f"Headless game day ({TICKS_PER_DAY:,} polls on the command screen)",
                     "< 0.3 s", f"{seconds:.3f} s", verdict(seconds < 0.3)))
    return rows


def rows_player(p):
    if not p:
        return []
    rows = []
    for phase, label in (("idle", "idle on the command screen"), ("scan", "during a scan")):
        polls = p[f"{phase}_polls_per_s"]
        error = (polls / PACE - 1.0) * 100.0
        rows.append((f"Window polls a second over {p[phase + '_span_s']:.1f} s, {label}",
                     "120,000 within 1 %", f"{polls:,.0f} ({error:+.3f} %)", verdict(abs(error) <= 1)))
    for phase, label, target in (("idle", "idle on the command screen", "0 (only on change)"),
                                 ("scan", "during a scan", "about 60")):
        rows.append((f"Window frames presented a second, {label}", target,
                     f"{p[phase + '_frames_per_s']:.1f}", ""))
    for phase, label in (("idle", "idle on the command screen"), ("scan", "during a scan")):
        cpu = p[f"{phase}_cpu_pct"]
        load = p.get(f"{phase}_load")
        under = f" (load average {load:.1f})" if load is not None else ""
        rows.append((f"Window CPU use of one core, {label}{under}", "< 5 %", f"{cpu:.1f} %",
                     verdict(cpu < 5)))
    seen = (p["click_seen_to_shown_ms_median"], p["click_seen_to_shown_ms_max"])
    full = (p["click_press_to_shown_ms_median"], p["click_press_to_shown_ms_max"])
    samples = int(p["click_samples"])
    rows.append((f"Mouse press read by the window to the frame showing its answer "
                 f"(median / worst of {samples})", "within one frame (~17 ms)",
                 f"{seen[0]:.1f} / {seen[1]:.1f} ms", verdict(seen[1] <= 17)))
    rows.append(("xdotool started to the frame showing the answer (includes xdotool's own "
                 "start; median / worst)", "within one frame (~17 ms)",
                 f"{full[0]:.1f} / {full[1]:.1f} ms", verdict(full[1] <= 17)))
    startup = p["startup_ms"]
    rows.append(("Start-up to the first drawn title screen", "< 200 ms", f"{startup:.0f} ms",
                 verdict(startup < 200)))
    rows.append(("Peak memory (VmHWM) after the title, a scan and the screens between", "",
                 f"{p['vmhwm_kib'] / 1024:.1f} MiB", ""))
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--benchmarks", required=True)
    parser.add_argument("--player", action="append", default=[])
    parser.add_argument("--machine", default="")
    args = parser.parse_args()
    player, runs = player_figures(args.player)
    rows = rows_headless(headless_figures(args.benchmarks)) + rows_player(player)
    if args.machine:
        print(args.machine)
        print()
    if runs:
        window = player.get("window", "?")
        print(f"Window figures: the game under Xvfb, window {window}, xdotool pressing the mouse "
              f"and keys; median of {runs} run(s).")
        print()
    print("| Measure | Target | Result | Met |")
    print("|---|---|---|---|")
    for measure, target, result, met in rows:
        print(f"| {measure} | {target} | {result} | {met} |")


if __name__ == "__main__":
    main()
