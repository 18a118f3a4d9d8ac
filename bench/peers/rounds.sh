#!/usr/bin/env bash
# Measures our program and its peers in alternating rounds; runs on one virtual X server.
# Every round times scikit-image, ctsim's command-line tools and our model benchmarks, then
# launches the window programs (the empty Qt window, the same with one line of text, ours,
# ctsim's GUI) twice each and reads their peak memory once, in an order that rotates from round to
# round.
# Usage: rounds.sh OUTDIR ROUNDS MODEL_BENCH EMPTY_WINDOW [OUR_PROGRAM [WINDOW_BENCH]]
# Appends "key value" lines to OUTDIR/samples.txt (the key ends in its unit), writes
# OUTDIR/model_ROUND.json (and OUTDIR/window_ROUND.json), and keeps each program's output in
# OUTDIR/NAME.log.
set -euo pipefail

out=$1 rounds=$2 model_bench=$3 empty_window=$4 our_program=${5:-} window_bench=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
# The caption of our program's window, as the real-window tests know it.
source "$here/../../tests/tools/session.sh"
samples=$out/samples.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Qt must draw on the X server, whatever the caller's environment says.
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
# Every peer computes on one thread, like our program: this holds ctsim's OpenMP loops (and any
# threaded BLAS under numpy) to one.
export OMP_NUM_THREADS=1

# The window programs: the name of each one's window, how to start it, and what to do in it
# before its peak memory is read.
# "text" is the empty window with one line of text on it: a reference for what showing any text
# costs, apart from what our window does.
windows=(empty text ctsim)
[ -z "$our_program" ] || windows=(empty text ours ctsim)
declare -A window_caption=([empty]='^Empty Qt window$' [text]='^Qt window with one line of text$'
  [ours]="^$caption\$" [ctsim]='^CTSim$')
declare -A window_program=([empty]=$empty_window [text]=$empty_window [ours]=$our_program
  [ctsim]=ctsim)
declare -A window_args=([empty]="" [text]=--text [ours]="" [ctsim]="")
declare -A window_action=([empty]=true [text]=true [ours]=reconstruct [ctsim]=true)

readonly poll_seconds=0.002
readonly give_up_us=20000000

now_us() { echo "${EPOCHREALTIME/./}"; }

# The peak resident memory that the last /usr/bin/time -v run reported.
max_rss_kb() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt"; }

# Waits for a visible window whose name matches the caption while process pid lives; prints the
# window id. Polls every couple of milliseconds (xdotool's --sync polls only twice a second).
wait_for_window() {
  local caption=$1 pid=$2 start
  start=$(now_us)
  until xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -n1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "  process for '$caption' ended before its window showed (its output: $out)" >&2
      return 1
    fi
    if (($(now_us) - start > give_up_us)); then
      echo "  no window '$caption' after 20 s" >&2
      return 1
    fi
    sleep "$poll_seconds"
  done
}

# Ends a program and waits until it is gone, so that its window cannot answer the next search.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  sleep 0.2
}

# Launch to first shown window, in µs: from just before the fork to the first search that finds it.
launch() {
  local key=$1 caption=$2 start pid
  shift 2
  start=$(now_us)
  "$@" >>"$out/$key.log" 2>&1 &
  pid=$!
  if wait_for_window "$caption" "$pid" >/dev/null; then
    echo "launch_${key}_us $(($(now_us) - start))" >>"$samples"
    stop "$pid"
  else
    stop "$pid"
    return 1
  fi
}

# Peak resident memory, in kB, of a program started under /usr/bin/time -v: wait for its window,
# run the given action on it (a command taking the window id, or "true"), let it settle, then end
# it with "xdotool windowkill", which closes its X connection (Qt then exits at once; a wxWidgets
# program may not, and gets SIGTERM after a second). The peak is a high-water mark, so how the
# program ends does not change it.
peak() {
  local key=$1 caption=$2 action=$3 pid window shown=no
  shift 3
  /usr/bin/time -v -o "$work/time.txt" "$@" >>"$out/$key.log" 2>&1 &
  pid=$!
  if window=$(wait_for_window "$caption" "$pid"); then
    shown=yes
    sleep 0.3
    "$action" "$window"
    sleep 0.5
    xdotool windowkill "$window" || true
    for _ in $(seq 10); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  # The program is the child of /usr/bin/time, which reports once the program has ended.
  pkill -TERM -P "$pid" || true
  wait "$pid" 2>/dev/null || true
  sleep 0.2
  [ "$shown" = yes ] || return 1
  echo "peak_${key}_kb $(max_rss_kb)" >>"$samples"
}

# Runs a measurement of a window program, and once more if the program did not show its window
# (ctsim now and then fails to open the display right after another client has gone).
attempt() {
  "$@" && return
  echo "  trying once more" >&2
  "$@" || true
}

# One reconstruction in our program: the angle list holds the focus when the window opens and
# the Reconstruct button ("Реконструировать") follows it in keyboard order, so Tab then Space
# clicks it.
reconstruct() {
  xdotool windowfocus --sync "$1" key Tab space
}

# ctsim's command-line tools on a 128-detector, 12-view parallel job over half a turn (0 to 165
# degrees: our angle set, 180 being the same view as 0) of its Shepp-Logan phantom; plain
# back-projection is not offered, so pjrec filters with its fastest filter (real FFT) and takes
# the nearest ray, as our reconstruction does. Each reports its own run time with --verbose.
ctsim_tools() {
  ctsim_tool phm2pj "$work/job.pj" 128 12 --phantom shepp-logan
  ctsim_tool pjrec "$work/job.pj" "$work/job.if" 128 128 --filter-method rfftw --interp nearest
}

# Runs one tool under /usr/bin/time -v; records its own run time and its peak memory.
ctsim_tool() {
  local tool=$1 seconds
  /usr/bin/time -v -o "$work/time.txt" "$@" --verbose >"$work/log.txt" 2>&1
  seconds=$(sed -n 's/.*Run time: \([0-9.e+-]*\) seconds.*/\1/p' "$work/log.txt")
  echo "ctsim_${tool}_s $seconds" >>"$samples"
  echo "ctsim_${tool}_kb $(max_rss_kb)" >>"$samples"
}

# The window programs' files come into the page cache before the first timed launch.
for name in "${windows[@]}"; do
  # shellcheck disable=SC2086 # the arguments are one word or none
  attempt launch warm-up "${window_caption[$name]}" "${window_program[$name]}" ${window_args[$name]}
done

for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds"
  /usr/bin/python3 "$here/skimage_time.py" 20 | sed 's/^\([a-z]*\)/skimage_\1_ms/' >>"$samples"
  for _ in 1 2 3; do ctsim_tools; done
  "$model_bench" --benchmark_filter='^BM_(MakeProjections|ProjectionsExpSqrtFloor|MakeRecImage/1)$' \
    --benchmark_min_time=0.2 --benchmark_format=json >"$out/model_$round.json" 2>>"$out/model_bench.log"
  # Our window's drawing handlers and the Reconstruct command, on Qt's offscreen platform.
  if [ -n "$window_bench" ]; then
    QT_QPA_PLATFORM=offscreen "$window_bench" \
      --benchmark_filter='^BM_(DrawFun|ShowShadow|ReconstructRepainted/1)$' \
      --benchmark_min_time=0.2 --benchmark_format=json >"$out/window_$round.json" \
      2>>"$out/window_bench.log"
  fi
  # Two launches of each window program a round and one peak-memory run, in an order that
  # rotates from round to round so that none always runs first.
  for pass in launch peak; do
    for ((w = 0; w < ${#windows[@]}; w++)); do
      name=${windows[(w + round) % ${#windows[@]}]}
      # shellcheck disable=SC2086 # the arguments are one word or none
      attempt launch "$name" "${window_caption[$name]}" "${window_program[$name]}" \
        ${window_args[$name]}
      if [ "$pass" = peak ]; then
        # shellcheck disable=SC2086
        attempt peak "$name" "${window_caption[$name]}" "${window_action[$name]}" \
          "${window_program[$name]}" ${window_args[$name]}
      fi
    done
  done
done
