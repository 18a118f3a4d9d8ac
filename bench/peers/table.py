"""Prints the comparison table from the samples that rounds.sh collected.

Usage: table.py OUTDIR
Every figure is the median of its samples over all rounds.
"""
import glob
import json
import os
import statistics
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def read_samples(out):
    samples = {}
    with open(os.path.join(out, "samples.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.partition(" ")
            if value.strip():
                samples.setdefault(key, []).append(float(value))
    for kind in ("model", "window"):
        for path in glob.glob(os.path.join(out, kind + "_*.json")):
            with open(path, encoding="utf-8") as f:
                for run in json.load(f)["benchmarks"]:
                    if run.get("run_type", "iteration") == "iteration":
                        ms = run["real_time"] * UNIT_MS[run["time_unit"]]
                        samples.setdefault(kind + "_" + run["name"], []).append(ms)
    return samples


def main():
    samples = read_samples(sys.argv[1])

    def median(key, scale=1.0):
        values = samples.get(key)
        return statistics.median(values) * scale if values else None

    ms_of_us, ms_of_s, mib_of_kb = 1e-3, 1e3, 1 / 1024

    launch_ours = median("launch_ours_us", ms_of_us)
    launch_empty = median("launch_empty_us", ms_of_us)
    launch_ctsim = median("launch_ctsim_us", ms_of_us)
    launch_text = median("launch_text_us", ms_of_us)
    rec = median("model_BM_MakeRecImage/1")
    proj = median("model_BM_MakeProjections")
    floor = median("model_BM_ProjectionsExpSqrtFloor")
    draw_fun = median("window_BM_DrawFun")
    show_shadow = median("window_BM_ShowShadow")
    reconstruct = median("window_BM_ReconstructRepainted/1")
    peak_ours = median("peak_ours_kb", mib_of_kb)
    peak_empty = median("peak_empty_kb", mib_of_kb)
    peak_ctsim = median("peak_ctsim_kb", mib_of_kb)
    peak_text = median("peak_text_kb", mib_of_kb)
    cli_peaks = [p for p in (median("ctsim_phm2pj_kb", mib_of_kb), median("ctsim_pjrec_kb", mib_of_kb))
                 if p is not None]
    peak_cli = max(cli_peaks) if cli_peaks else None

    def fig(value, digits):
        return "n/a" if value is None else f"{value:.{digits}f}"

    def verdict(ours, limit):
        return "" if ours is None or limit is None else (" met" if ours <= limit else " missed")

    def goal(limit, ours, digits):
        return f"<= {fig(limit, digits)}{verdict(ours, limit)}"

    def relative_goal(factor, base_name, base, ours, digits):
        """A goal of at most factor times a baseline measured in the same run."""
        if base is None:
            return f"<= {factor} x {base_name} (n/a)"
        achieved = "" if ours is None else f": {ours / base:.2f} x"
        return (f"<= {factor} x {base_name} {fig(base, digits)} = {fig(factor * base, digits)}"
                f"{achieved}{verdict(ours, factor * base)}")

    def ratio(ours, peer):
        return "n/a" if ours is None or peer is None else f"{ours / peer:.2f}"

    rows = [
        ("launch to first shown window, ms", fig(launch_ours, 0),
         relative_goal(1.15, "empty Qt window", launch_empty, launch_ours, 0),
         f"ctsim GUI {fig(launch_ctsim, 0)}", ratio(launch_ours, launch_ctsim)),
        ("", "", "", f"reference: Qt window with one line of text {fig(launch_text, 0)}",
         ratio(launch_ours, launch_text)),
        ("MakeRecImage, mode 1, ms", fig(rec, 3), goal(0.15, rec, 2),
         f"skimage iradon(filter_name=None) {fig(median('skimage_iradon_ms'), 3)}",
         ratio(rec, median("skimage_iradon_ms"))),
        ("", "", "",
         f"ctsim pjrec, 1 thread {fig(median('ctsim_pjrec_s', ms_of_s), 3)}",
         ratio(rec, median("ctsim_pjrec_s", ms_of_s))),
        ("MakeProjections, ms", fig(proj, 3),
         relative_goal(1.3, "exp/sqrt floor", floor, proj, 3),
         f"skimage radon {fig(median('skimage_radon_ms'), 3)}",
         ratio(proj, median("skimage_radon_ms"))),
        ("", "", "",
         f"ctsim phm2pj, 1 thread {fig(median('ctsim_phm2pj_s', ms_of_s), 3)}",
         ratio(proj, median("ctsim_phm2pj_s", ms_of_s))),
        ("Reconstruct to repainted picture, mode 1, ms", fig(reconstruct, 3),
         goal(3, reconstruct, 0), "", ""),
        ("DrawFun, ms", fig(draw_fun, 3), goal(0.3, draw_fun, 1), "", ""),
        ("ShowShadow, ms", fig(show_shadow, 3), goal(0.5, show_shadow, 1), "", ""),
        ("peak memory, start-up + 1 reconstruction, MiB", fig(peak_ours, 1),
         relative_goal(1.2, "empty Qt window", peak_empty, peak_ours, 1),
         f"ctsim command-line tools {fig(peak_cli, 1)}", ratio(peak_ours, peak_cli)),
        ("", "", "", f"ctsim GUI after start-up {fig(peak_ctsim, 1)}", ratio(peak_ours, peak_ctsim)),
        ("", "", "", f"reference: Qt window with one line of text {fig(peak_text, 1)}",
         ratio(peak_ours, peak_text)),
    ]
    header = ("what", "ours", "goal", "peer", "ours/peer")
    widths = [max(len(r[c]) for r in rows + [header]) for c in range(len(header))]

    def line(cells):
        return "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"

    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print(line(row))
    spreads = ", ".join(
        f"{name} {min(v) * ms_of_us:.0f}-{max(v) * ms_of_us:.0f}"
        for name, v in ((n, samples.get(f"launch_{n}_us")) for n in ("ours", "empty", "text", "ctsim"))
        if v)
    counts = ", ".join(f"{k} {len(v)}" for k, v in sorted(samples.items()) if "warm-up" not in k)
    print(f"\nMedians. Launch ranges, ms: {spreads}.\nSamples: {counts}.")
    print(f"The window with one line of text against the empty window: launch "
          f"{ratio(launch_text, launch_empty)} x, peak memory {ratio(peak_text, peak_empty)} x.")


if __name__ == "__main__":
    main()
