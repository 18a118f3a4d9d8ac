"""Prints the comparison table from the samples that rounds.sh collected.

Usage: table.py OUTDIR
Every figure is the median of its samples over all rounds. The window programs' launch and peak
memory are judged in the desktop-like session (a session bus and a window manager); the bare X
server's launch figures follow for reference.
"""
import glob
import json
import os
import statistics
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


# The launch goal is judged on the median of at least this many alternating rounds.
MIN_ROUNDS = 15


def read_samples(out):
    """Every key's samples, and per round each key's samples of that round."""
    samples, rounds = {}, []
    with open(os.path.join(out, "samples.txt"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.partition(" ")
            if key == "round":
                rounds.append({})
            elif value.strip():
                samples.setdefault(key, []).append(float(value))
                if rounds:
                    rounds[-1].setdefault(key, []).append(float(value))
    for kind in ("model", "window"):
        for path in glob.glob(os.path.join(out, kind + "_*.json")):
            with open(path, encoding="utf-8") as f:
                for run in json.load(f)["benchmarks"]:
                    if run.get("run_type", "iteration") == "iteration":
                        ms = run["real_time"] * UNIT_MS[run["time_unit"]]
                        samples.setdefault(kind + "_" + run["name"], []).append(ms)
    return samples, rounds


def paired_ratio(rounds, key, base_key):
    """The median over the rounds of each round's median of key against that of base_key: load
    that changes from round to round falls on both alike."""
    ratios = [statistics.median(r[key]) / statistics.median(r[base_key])
              for r in rounds if r.get(key) and r.get(base_key)]
    return statistics.median(ratios) if ratios else None


def main():
    samples, rounds = read_samples(sys.argv[1])

    def median(key, scale=1.0):
        values = samples.get(key)
        return statistics.median(values) * scale if values else None

    ms_of_us, ms_of_s, mib_of_kb = 1e-3, 1e3, 1 / 1024

    def launch(session, name):
        return median(f"{session}_launch_{name}_us", ms_of_us)

    launch_ours, launch_text = launch("desktop", "ours"), launch("desktop", "text")
    launch_ctsim, launch_empty = launch("desktop", "ctsim"), launch("desktop", "empty")
    rec = median("model_BM_MakeRecImage/1")
    proj = median("model_BM_MakeProjections")
    floor = median("model_BM_ProjectionsExpSqrtFloor")
    draw_fun = median("window_BM_DrawFun")
    show_shadow = median("window_BM_ShowShadow")
    reconstruct = median("window_BM_ReconstructRepainted/1")
    peak_ours = median("desktop_peak_ours_kb", mib_of_kb)
    peak_empty = median("desktop_peak_empty_kb", mib_of_kb)
    peak_ctsim = median("desktop_peak_ctsim_kb", mib_of_kb)
    peak_text = median("desktop_peak_text_kb", mib_of_kb)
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
        ("launch to first shown window, desktop-like session, ms", fig(launch_ours, 0),
         relative_goal(1.0, "one-label Qt window", launch_text, launch_ours, 0),
         f"Qt window with one line of text {fig(launch_text, 0)}", ratio(launch_ours, launch_text)),
        ("", "", relative_goal(0.5, "ctsim GUI", launch_ctsim, launch_ours, 0),
         f"ctsim GUI {fig(launch_ctsim, 0)}", ratio(launch_ours, launch_ctsim)),
        ("", "", "", f"reference: empty Qt window {fig(launch_empty, 0)}",
         ratio(launch_ours, launch_empty)),
        ("launch, bare X server (no session bus, no window manager), ms",
         fig(launch("bare", "ours"), 0), "",
         f"Qt window with one line of text {fig(launch('bare', 'text'), 0)}",
         ratio(launch("bare", "ours"), launch("bare", "text"))),
        ("", "", "", f"ctsim GUI {fig(launch('bare', 'ctsim'), 0)}",
         ratio(launch("bare", "ours"), launch("bare", "ctsim"))),
        ("", "", "", f"empty Qt window {fig(launch('bare', 'empty'), 0)}",
         ratio(launch("bare", "ours"), launch("bare", "empty"))),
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
        ("peak memory, start-up + 1 reconstruction, desktop-like session, MiB", fig(peak_ours, 1),
         relative_goal(1.1, "one-label Qt window", peak_text, peak_ours, 1),
         f"Qt window with one line of text {fig(peak_text, 1)}", ratio(peak_ours, peak_text)),
        ("", "", "", f"ctsim GUI after start-up {fig(peak_ctsim, 1)}", ratio(peak_ours, peak_ctsim)),
        ("", "", "", f"ctsim command-line tools {fig(peak_cli, 1)}", ratio(peak_ours, peak_cli)),
        ("", "", "", f"reference: empty Qt window {fig(peak_empty, 1)}",
         ratio(peak_ours, peak_empty)),
    ]
    header = ("what", "ours", "goal", "peer", "ours/peer")
    widths = [max(len(r[c]) for r in rows + [header]) for c in range(len(header))]

    def line(cells):
        return "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"

    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print(line(row))
    print(f"\nMedians of {len(rounds)} rounds.")
    if len(rounds) < MIN_ROUNDS:
        print(f"The launch verdicts rest on fewer than the {MIN_ROUNDS} rounds they ask for.")
    print("Launch, ms, min / median / max:")
    for session in ("desktop", "bare"):
        spreads = ", ".join(
            f"{name} {min(v) * ms_of_us:.0f} / {statistics.median(v) * ms_of_us:.0f} / "
            f"{max(v) * ms_of_us:.0f}"
            for name, v in ((n, samples.get(f"{session}_launch_{n}_us"))
                            for n in ("ours", "text", "empty", "ctsim"))
            if v)
        print(f"  {session}: {spreads}")
    print("Round by round, the median of each round's ratio: ours against the one-label window "
          f"{fig(paired_ratio(rounds, 'desktop_launch_ours_us', 'desktop_launch_text_us'), 2)} x "
          f"(bare {fig(paired_ratio(rounds, 'bare_launch_ours_us', 'bare_launch_text_us'), 2)} x), "
          "against ctsim's GUI "
          f"{fig(paired_ratio(rounds, 'desktop_launch_ours_us', 'desktop_launch_ctsim_us'), 2)} x.")
    counts = ", ".join(f"{k} {len(v)}" for k, v in sorted(samples.items()) if "warm-up" not in k)
    print(f"Samples: {counts}.")
    print(f"The window with one line of text against the empty window, desktop-like session: launch "
          f"{ratio(launch_text, launch_empty)} x, peak memory {ratio(peak_text, peak_empty)} x.")

if __name__ == "__main__":
    main()
