#!/usr/bin/env bash
# Sets tomography-lab beside scikit-image (iradon, iradon_sart) and CTSim (pjrec) in one run and
# prints the figures against the lab's goals; writes the growth table and its log-log plot to
# docs/lab-growth.md and docs/lab-growth.png. Usage: bench/lab/compare.sh [BUILD_DIR]
# (default build/release, with the targets tomography-lab, lab_bench and lab_tests built).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
lab=$build/lab/app/tomography-lab
bench=$build/bench/lab_bench
tests=$build/tests/lab/lab_tests
for tool in "$lab" "$bench" "$tests" /usr/bin/pjrec /usr/bin/phm2pj /usr/bin/time; do
  [ -x "$tool" ] || { echo "compare.sh: $tool is missing (build tomography-lab and lab_bench; install ctsim, time)" >&2; exit 1; }
done
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# scikit-image and numpy on one thread, as the lab's one-thread figures are.
export OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 MKL_NUM_THREADS=1

# The cores of a virtual machine need not be equally fast: each shares its physical core with
# whatever else the host runs, and one of them has run this work up to a third slower than the other
# for minutes at a time. So every one-thread figure, ours and the others' alike, is taken on the same
# core (the first this script may use), and the threads' figures set all cores against one thread on
# each core in turn, in interleaved rounds. Beside them: what the machine gives work that shares
# nothing (one run of its own on every core at once), and how long a cache line takes from one core
# to another, which all shared work pays.
allowed=$(taskset -pc $$ | sed 's/.*: //')
first_core=${allowed%%[,-]*}
pin=(taskset -c "$first_core")
cores_list=$(python3 -c 'import os; print(" ".join(map(str, sorted(os.sched_getaffinity(0)))))')
second_core=$(echo "$cores_list" | awk '{print $2}')

echo "== Threads (one thread on each core in turn, then all cores; five rounds)"
for round in 1 2 3 4 5; do
  for core in $cores_list; do
    taskset -c "$core" "$bench" --benchmark_filter='BM_(Fbp|SartIteration)/256/180/1/' \
      --benchmark_repetitions=3 --benchmark_format=json >"$work/threads-$round-core$core.json" 2>/dev/null
  done
  # The machine's own limit: one thread on every core at once, each on work of its own.
  for core in $cores_list; do
    taskset -c "$core" "$bench" --benchmark_filter='BM_(Fbp|SartIteration)/256/180/1/' \
      --benchmark_repetitions=3 --benchmark_format=json >"$work/together-$round-core$core.json" 2>/dev/null &
  done
  wait
  "$bench" --benchmark_filter='BM_(Fbp|SartIteration)/256/180/0/' --benchmark_repetitions=3 \
    --benchmark_format=json >"$work/threads-$round-all.json" 2>/dev/null
  # Two cores alone, the machine the goal was set on: all threads on the first two cores.
  if [ -n "$second_core" ]; then
    taskset -c "$first_core,$second_core" "$bench" --benchmark_filter='BM_(Fbp|SartIteration)/256/180/0/' \
      --benchmark_repetitions=3 --benchmark_format=json >"$work/pair-$round.json" 2>/dev/null
  fi
  "$bench" --benchmark_filter='BM_CoreRoundTrip' --benchmark_repetitions=3 \
    --benchmark_format=json >"$work/handoff-$round.json" 2>/dev/null
done
echo "== Growth (FBP, one thread on core $first_core)"
"${pin[@]}" "$bench" --benchmark_filter='BM_FbpGrowth' --benchmark_repetitions=3 \
  --benchmark_format=json >"$work/growth.json" 2>/dev/null

# The analytic ray sums of the ellipses and the bumps against numerical integration along the ray.
if "$tests" --gtest_filter='Projection.AnalyticRaySums*' >"$work/quadrature.log" 2>&1; then
  quadrature=met
else
  quadrature="NOT MET"
fi

"$lab" phantom --object shepp-logan --size 256 --out "$work/object.npy"
"$lab" sinogram --object shepp-logan --size 256 --views 180 --out "$work/sinogram.npy"

# CPU time (user + system) of whole runs, file in to file out: ours and CTSim's pjrec (ramp, FFT
# filtering, linear interpolation) on a 256-bin, 180-view sinogram of the same head, in turns, the
# best of five each.
cpu_time() {
  # The children's user and system time from the kernel, to the microsecond: a run of ours takes a
  # few milliseconds, below the hundredth of a second that time(1) prints.
  # (What the interpreter's own start waited for, as a shim's, is counted there too: taken off.)
  /usr/bin/python3 -c 'import resource, subprocess, sys
def used():
    children = resource.getrusage(resource.RUSAGE_CHILDREN)
    return children.ru_utime + children.ru_stime
before = used()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
print(used() - before)' "$@"
}
phm2pj "$work/head.pj" 256 180 --phantom shepp-logan >/dev/null
ours_run=1e9 ctsim_run=1e9
for _ in 1 2 3 4 5; do
  t=$(cpu_time "${pin[@]}" "$lab" reconstruct --sinogram "$work/sinogram.npy" --method fbp --threads 1 \
    --out "$work/ours.npy")
  ours_run=$(awk -v a="$ours_run" -v b="$t" 'BEGIN {print (b < a ? b : a)}')
  t=$(cpu_time "${pin[@]}" pjrec "$work/head.pj" "$work/ctsim.if" 256 256 --filter abs_bandlimit \
    --filter-method fft --interp linear)
  ctsim_run=$(awk -v a="$ctsim_run" -v b="$t" 'BEGIN {print (b < a ? b : a)}')
done

# Peak memory of one large FBP, N = 2048, M = 1440, against the sinogram, image and FFT buffers.
"$lab" sinogram --object shepp-logan --size 2048 --views 1440 --out "$work/big.npy"
/usr/bin/time -v "$lab" reconstruct --sinogram "$work/big.npy" --method fbp --out "$work/big-out.npy" \
  2>"$work/big.time"
# The program's own footprint (code, libraries, threads) on the smallest reconstruction.
"$lab" sinogram --object disc --size 16 --views 1 --out "$work/tiny.npy"
/usr/bin/time -v "$lab" reconstruct --sinogram "$work/tiny.npy" --method fbp --out "$work/tiny-out.npy" \
  2>"$work/idle.time"
peak_kb=$(awk -F': ' '/Maximum resident/ {print $2}' "$work/big.time")
idle_kb=$(awk -F': ' '/Maximum resident/ {print $2}' "$work/idle.time")

"${pin[@]}" /usr/bin/python3 - "$work" "$ours_run" "$ctsim_run" "$peak_kb" "$idle_kb" "$cores" "$quadrature" "$first_core" "$bench" <<'PY'
import glob, subprocess
import json, os, sys, time
import numpy as np
from skimage.transform import iradon, iradon_sart

work, ours_run, ctsim_run, peak_kb, idle_kb, cores, quadrature, first_core, bench = sys.argv[1:]
ours_run, ctsim_run, peak_kb, idle_kb = map(float, (ours_run, ctsim_run, peak_kb, idle_kb))

def best(name, threads, data, key="cpu_time"):
    # One thread: the CPU time of the work, which other programs on the machine do not stretch.
    runs = [b for b in data["benchmarks"]
            if b.get("run_type") == "iteration" and b["name"].startswith(f"{name}/256/180/{threads}/")]
    return min(b[key] for b in runs) / 1000  # ms -> s


def merged(pattern):
    return {"benchmarks": [b for path in sorted(glob.glob(os.path.join(work, pattern)))
                           for b in json.load(open(path))["benchmarks"]]}
core_names = sorted({p.rsplit("-core", 1)[1][:-5] for p in glob.glob(os.path.join(work, "threads-*-core*.json"))}, key=int)
per_core = {c: merged(f"threads-*-core{c}.json") for c in core_names}
together = {c: merged(f"together-*-core{c}.json") for c in core_names}
all_cores = merged("threads-*-all.json")

sino = np.load(os.path.join(work, "sinogram.npy"))
obj = np.load(os.path.join(work, "object.npy"))
def timed(f):
    start = time.process_time(); result = f(); return time.process_time() - start, result
# Ours and scikit-image's in turns, five rounds, the best of each: a slow spell of the core falls
# on both alike.
fbp1 = sart1 = sk_fbp = sk_sart = 1e9
for _ in range(5):
    ours_json = subprocess.run([bench, "--benchmark_filter=BM_(Fbp|SartIteration)/256/180/1/",
                                "--benchmark_repetitions=2", "--benchmark_format=json"],
                               capture_output=True, check=True, text=True).stdout
    goals = json.loads(ours_json)
    fbp1 = min(fbp1, best("BM_Fbp", 1, goals))
    sart1 = min(sart1, best("BM_SartIteration", 1, goals))
    t, sk_image = timed(lambda: iradon(sino, filter_name="ramp"))
    sk_fbp = min(sk_fbp, t)
    t, _ = timed(lambda: iradon_sart(sino))
    sk_sart = min(sk_sart, t)
ours = np.load(os.path.join(work, "ours.npy"))
rmse = lambda a: np.sqrt(np.mean((a - obj) ** 2))

def row(what, figure, goal, met):
    print(f"{what:58s} {figure:>22s}  goal {goal:12s} {'met' if met else 'NOT MET'}")

print(f"\n== Goals (N = 256, M = 180, Shepp-Logan; {cores} cores; load average {os.getloadavg()[0]:.1f})")
print(f"   one-thread figures are CPU seconds on core {first_core}, ours and the others' alike; the thread figures are")
print("   wall-clock seconds, which a busy machine stretches")
ratio = rmse(ours) / rmse(sk_image)
row("FBP ramp RMSE, ours / iradon's", f"{rmse(ours):.5f}/{rmse(sk_image):.5f} = {ratio:.4f}", "<= 1", ratio <= 1 + 1e-9)
row("Analytic ray sums (ellipses, bumps) against quadrature", "within 1e-9 of the largest" if quadrature == "met" else "off", "1e-9", quadrature == "met")
row("FBP one thread: iradon / ours", f"{sk_fbp*1e3:.1f}/{fbp1*1e3:.1f} ms = {sk_fbp/fbp1:.1f}x", ">= 10x", sk_fbp / fbp1 >= 10)
row("FBP run, file to file, CPU: pjrec / ours", f"{ctsim_run*1e3:.1f}/{ours_run*1e3:.1f} ms = {ctsim_run/ours_run:.1f}x", ">= 2x", ctsim_run / ours_run >= 2)
row("SART one iteration, one thread: iradon_sart / ours", f"{sk_sart*1e3:.0f}/{sart1*1e3:.0f} ms = {sk_sart/sart1:.1f}x", ">= 5x", sk_sart / sart1 >= 5)
# Threads: wall-clock time of one thread on each core against all cores, each the best of its
# rounds; judged against one thread on a core of the mean speed, with each core's figure beside it.
for name, label, digits in (("BM_Fbp", "FBP", 1), ("BM_SartIteration", "SART", 0)):
    one = [best(name, 1, per_core[c], "real_time") for c in core_names]
    every = best(name, 0, all_cores, "real_time")
    mean = sum(one) / len(one)
    row(f"{label} wall clock, one thread (mean of cores) / all cores",
        f"{mean*1e3:.{digits}f}/{every*1e3:.{digits}f} ms = {mean/every:.2f}x", ">= 1.8x", mean / every >= 1.8)
    print("   one thread on core " + ", ".join(
        f"{c}: {t*1e3:.{digits}f} ms ({t/every:.2f}x)" for c, t in zip(core_names, one)))
    # What the machine gives work that shares nothing: each core's speed alone against its speed
    # while the others run the same work of their own, added up.
    limit = sum(t / best(name, 1, together[c], "real_time") for c, t in zip(core_names, one))
    print(f"   the machine's limit, one run of its own on every core at once: {limit:.2f}x one core")
    pairs = merged("pair-*.json")
    if len(core_names) > 2 and pairs["benchmarks"]:
        two = best(name, 0, pairs, "real_time")
        mean_two = sum(one[:2]) / 2
        row(f"{label} wall clock, one thread (mean of cores {core_names[0]}, {core_names[1]}) / those two cores",
            f"{mean_two*1e3:.{digits}f}/{two*1e3:.{digits}f} ms = {mean_two/two:.2f}x", ">= 1.8x", mean_two / two >= 1.8)
# What the threads' sharing costs: a cache line from one core to the other and back, each round's
# best. The host may have placed the machine's cores near each other or far apart.
trips = [min((b["real_time"] for b in json.load(open(path))["benchmarks"]
              if b.get("run_type") == "iteration" and not b.get("error_occurred")), default=None)
         for path in sorted(glob.glob(os.path.join(work, "handoff-*.json")))]
trips = [t for t in trips if t is not None]
if trips:
    print(f"   a cache line from core to core and back, in the five rounds: {min(trips):.0f}-{max(trips):.0f} ns")

n, m = 2048, 1440
diag = int(np.ceil(np.sqrt(2) * n)); size = max(64, int(2 ** np.ceil(np.log2(2 * diag))))
sino_mb, image_mb = n * m * 8 / 2**20, n * n * 8 / 2**20
fft_mb = int(cores) * (size + 2 * (size // 2 + 1)) * 8 / 2**20
budget = 2 * sino_mb + image_mb + fft_mb
used = (peak_kb - idle_kb) / 1024
row(f"Peak memory FBP N={n} M={m} (less the program's {idle_kb/1024:.0f} MB)",
    f"{used:.0f} MB of {budget:.0f} MB", "<= budget", used <= budget)
print(f"   budget = 2 x sinogram {sino_mb:.1f} MB + image {image_mb:.1f} MB + FFT buffers {fft_mb:.2f} MB;"
      f" whole process {peak_kb/1024:.0f} MB")

growth = json.load(open(os.path.join(work, "growth.json")))
times = {}
for b in growth["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    _, gn, gm, _ = b["name"].split("/")[:4]
    key = (int(gn), int(gm))
    times[key] = min(times.get(key, 1e9), b["cpu_time"] / 1000)
ns = sorted({k[0] for k in times}); ms = sorted({k[1] for k in times})
work_units = np.array([k[0] ** 2 * k[1] for k in times]); secs = np.array([times[k] for k in times])
slope = np.polyfit(np.log(work_units), np.log(secs), 1)[0]
per_unit = secs / work_units
spread = per_unit.max() / per_unit.min()
big = [times[k] / (k[0] ** 2 * k[1]) for k in times if k[0] >= 256]
spread_big = max(big) / min(big)
lines = ["| N \\ M | " + " | ".join(str(x) for x in ms) + " |", "|---|" + "---|" * len(ms)]
for gn in ns:
    lines.append(f"| {gn} | " + " | ".join(f"{times[(gn, gm)]*1e3:.1f}" for gm in ms) + " |")
table = "\n".join(lines)
print("\n== Growth: FBP ramp, one thread, CPU ms (rows N, columns M)\n" + table)
row("Growth: log-log slope of time against N^2 M", f"{slope:.3f}", "1 within 1.2x", 1 / 1.2 <= slope <= 1.2)
row("Growth: time / (N^2 M), largest / smallest, N >= 256", f"{spread_big:.2f}x (all N: {spread:.2f}x)", "<= 1.2x", spread_big <= 1.2)

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
fig, ax = plt.subplots(figsize=(6, 4.5), dpi=100)
for gn in ns:
    ax.loglog([gn * gn * gm for gm in ms], [times[(gn, gm)] for gm in ms], "o-", label=f"N = {gn}")
ref = np.array([work_units.min(), work_units.max()])
ax.loglog(ref, ref * np.median(per_unit), "k--", label="t ∝ N²·M")
ax.set_xlabel("N² · M"); ax.set_ylabel("CPU seconds (one thread)")
ax.set_title("tomography-lab FBP (ramp): time against N²·M")
ax.legend(); ax.grid(True, which="both", alpha=0.3)
fig.tight_layout(); fig.savefig("docs/lab-growth.png")
with open("docs/lab-growth.md", "w") as out:
    out.write("FBP (ramp), one thread, CPU milliseconds; rows N, columns M. Made by bench/lab/compare.sh.\n\n"
              + table + f"\n\nLog-log slope against N²·M: {slope:.3f}.\n")
print("\nWrote docs/lab-growth.png and docs/lab-growth.md")
PY
