#!/usr/bin/env python3
"""Prints the performance table (markdown) from the headless benchmarks' JSON report and one
or more player_bench.py JSON results (the median of the runs is shown).

    bench_table.py --benchmarks FILE [--player FILE]... [--machine TEXT]
"""

import argparse
import json
import statistics


def headless_figures(path):
    """The benchmarks by name, and the game's pace and day length from the report's context."""
    with open(path) as f:
        report = json.load(f)
    context = report.get("context", {})
    game = {"polls_per_second": float(context["polls_per_second"]),
            "ticks_per_day": int(context["ticks_per_day"])}
    found = {}
    for bench in report.get("benchmarks", []):
        if bench.get("error_occurred"):
            continue
        found[bench["name"]] = bench
    return found, game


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


def rows_headless(found, game):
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
        rows.append((f"Headless game day ({game['ticks_per_day']:,} polls on the command screen)",
                     "< 0.3 s", f"{seconds:.3f} s", verdict(seconds < 0.3)))
    return rows


def cpu_result(p, phase):
    cpu = p[f"{phase}_cpu_pct"]
    text = f"{cpu:.2f} %"
    baseline = p.get("baseline_cpu_pct")
    if baseline:
        text += f" ({cpu / baseline:.2f} × baseline)"
    load = p.get(f"{phase}_load")
    if load is not None:
        text += f", load average {load:.1f}"
    return cpu, text


def rows_player(p, game):
    if not p:
        return []
    rows = []
    for phase, label in (("idle", "idle on the command screen"), ("scan", "during a scan")):
        polls = p[f"{phase}_polls_per_s"]
        pace = game["polls_per_second"]
        error = (polls / pace - 1.0) * 100.0
        rows.append((f"Window polls a second over {p[phase + '_span_s']:.1f} s, {label}",
                     f"{pace:,.0f} within 1 %", f"{polls:,.0f} ({error:+.3f} %)", verdict(abs(error) <= 1)))
    rows.append(("Window frames presented a second, idle on the command screen",
                 "0 (only on change)", f"{p['idle_frames_per_s']:.1f}", ""))
    if "scan_frames_drawn_per_s" in p:
        drawn = p["scan_frames_drawn_per_s"]
        shown = p["scan_frames_per_s"]
        rows.append(("Scan frames drawn a second (the measured poll rate over the scan's 2,001 "
                     "polls a frame)", "about 60", f"{drawn:.2f}", ""))
        repeats = int(p.get("scan_repeated_screens", 0))
        rows.append(("Scan frames presented a second (a screen shown twice in a row counts "
                     "once)", "every frame drawn", f"{shown:.2f} ({repeats} shown twice)",
                     verdict(shown - repeats / p["scan_span_s"] >= drawn * 0.99)))
    else:
        rows.append(("Window frames presented a second, during a scan", "about 60",
                     f"{p['scan_frames_per_s']:.1f}", ""))
    if "scan_interval_ms_median" in p:
        deviation = p["scan_interval_ms_p99_deviation"]
        rows.append(("Scan frame-to-frame interval: median / p99 / worst; p99 distance from the "
                     "median", "p99 distance < 2 ms",
                     f"{p['scan_interval_ms_median']:.2f} / {p['scan_interval_ms_p99']:.2f} / "
                     f"{p['scan_interval_ms_max']:.2f} ms; {deviation:.2f} ms",
                     verdict(deviation < 2.0)))
    for phase, label, target in (("title", "idle on the title screen", None),
                                 ("idle", "idle on the command screen", 1.5),
                                 ("scan", "during a scan", 4.0)):
        if f"{phase}_cpu_pct" not in p:
            continue
        cpu, text = cpu_result(p, phase)
        rows.append((f"Window CPU use of one core, {label}",
                     f"≤ {target} %" if target else "", text,
                     verdict(cpu <= target) if target else ""))
    if p.get("baseline_cpu_pct"):
        rows.append(("Baseline: the same window scaling a still picture whole, pixel by pixel, "
                     "and presenting it whole 60 times a second through SDL", "",
                     f"{p['baseline_cpu_pct']:.2f} %", ""))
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
    found, game = headless_figures(args.benchmarks)
    rows = rows_headless(found, game) + rows_player(player, game)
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
