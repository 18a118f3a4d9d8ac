#!/usr/bin/env bash
# Measures our program and its peers in alternating rounds; started on a virtual X server.
# Every round times scikit-image, ctsim's command-line tools and our model benchmarks, then
# launches the window programs (the empty Qt window, the same with one line of text, ours,
# ctsim's GUI) twice each in two sessions and reads their peak memory once in the desktop-like
# one, in an order that rotates from round to round.
# The sessions: "desktop", as a user's desktop has it, a D-Bus session bus and a window manager
# (openbox) on a second X server; and "bare", the X server this script is started on, with
# neither, for reference. ctsim's GUI (GTK) starts the accessibility bus launcher on the session
# bus during the warm-up, so the measured launches find it running, as on a desktop.
# Usage: rounds.sh OUTDIR ROUNDS MODEL_BENCH MAPWATCH EMPTY_WINDOW [OUR_PROGRAM [WINDOW_BENCH]]
# Appends "round N" lines and "key value" lines to OUTDIR/samples.txt (the key starts with the
# session and ends in its unit), writes OUTDIR/model_ROUND.json (and OUTDIR/window_ROUND.json),
# and keeps each program's output in OUTDIR/NAME.log.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# The desktop-like session: its own X server and session bus, both ended with this script.
if [ -z "${TOMO_PEERS_BARE_DISPLAY:-}" ]; then
  export TOMO_PEERS_BARE_DISPLAY=$DISPLAY TOMO_PEERS_BARE_XAUTHORITY=$XAUTHORITY
  exec "$here/../../scripts/xvfb.sh" -screen 0 1280x1024x24 -- dbus-run-session -- "$0" "$@"
fi

out=$1 rounds=$2 model_bench=$3 mapwatch=$4 empty_window=$5 our_program=${6:-} window_bench=${7:-}
# The caption of our program's window, as the real-window tests know it, and their desktop-like
# session's start (openbox, a private runtime folder).
source "$here/../../scripts/session.sh"
samples=$out/samples.txt
session_work=$(mktemp -d)
trap 'end_session' EXIT

# Qt must draw on the X server, whatever the caller's environment says.
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
# Every peer computes on one thread, like our program: this holds ctsim's OpenMP loops (and any
# threaded BLAS under numpy) to one.
export OMP_NUM_THREADS=1
sessions=(desktop bare)
# The command that runs a program in a session: on its X server, and without the session bus in
# the bare one. env runs the program in its own process, so its process id is the program's.
declare -A session_env=([desktop]="env" [bare]="env -u DBUS_SESSION_BUS_ADDRESS
  DISPLAY=$TOMO_PEERS_BARE_DISPLAY XAUTHORITY=$TOMO_PEERS_BARE_XAUTHORITY")
in_session() {
  local session=$1
  shift
  # shellcheck disable=SC2086 # the command is split into its words
  ${session_env[$session]} "$@"
}

# The desktop-like session's window manager. The runtime folder serves both sessions.
start_session

# The window programs: the name of each one's window, how to start it, and what to do in it
# before its peak memory is read.
# "text" is the empty window with one line of text on it: a reference for what showing any text
# costs, apart from what our window does.
windows=(empty text ctsim)
[ -z "$our_program" ] || windows=(empty text ours ctsim)
declare -A window_caption=([empty]='^Empty Qt window$' [text]='^Qt window with one line of text$'
  [ours]="^$session_caption\$" [ctsim]='^CTSim$')
declare -A window_program=([empty]=$empty_window [text]=$empty_window [ours]=$our_program
  [ctsim]=ctsim)
declare -A window_args=([empty]="" [text]=--text [ours]="" [ctsim]="")
declare -A window_action=([empty]=true [text]=true [ours]=reconstruct [ctsim]=true)


now_us() { echo "${EPOCHREALTIME/./}"; }

# The peak resident memory that the last /usr/bin/time -v run reported.
max_rss_kb() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$session_work/time.txt"; }

# Ends a program and waits until it is gone, so that its window cannot answer the next search.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  sleep 0.2
}

# Starts mapwatch on the session's X server for the window whose name the caption anchors; sets
# watch (the file descriptor it prints on) and watcher (its process) of the caller. mapwatch
# listens for the map on the server's events, so waiting takes no processor time from the
# program waited for (a polling search spawned a process every few milliseconds beside it, on a
# machine of two cores).
start_watch() {
  local session=$1 caption=$2 name line=''
  # mapwatch takes the window's exact name; the captions are anchored patterns for xdotool.
  name=${caption#^}
  name=${name%\$}
  # shellcheck disable=SC2086 # the command is split into its words; it runs as the substitution
  exec {watch}< <(exec ${session_env[$session]} "$mapwatch" "$name" 20 2>>"$out/mapwatch.log")
  watcher=$!
  read -r line <&"$watch" || true
  [ "$line" = ready ] && return 0
  exec {watch}<&-
  echo "  mapwatch did not start (its output: $out/mapwatch.log)" >&2
  return 1
}

# Waits on the caller's watch until the window shows or process $1 ends (or 20 s pass); sets the
# caller's shown to the moment it showed, in µs since the epoch, or to nothing.
await_window() {
  local pid=$1 guard
  shown=''
  # A program that ends before its window shows ends the wait.
  { tail --pid="$pid" -s 0.05 -f /dev/null; kill "$watcher" 2>/dev/null; } &
  guard=$!
  read -r shown <&"$watch" || true
  exec {watch}<&-
  kill "$guard" 2>/dev/null || true
  wait "$guard" 2>/dev/null || true
}

# Launch to first shown window in a session, in µs: from just before the fork to the moment the
# X server reported the window viewable.
launch() {
  local session=$1 key=$2 caption=$3 start pid watch watcher shown
  shift 3
  start_watch "$session" "$caption" || return 1
  start=$(now_us)
  # shellcheck disable=SC2086 # the command is split into its words
  ${session_env[$session]} "$@" >>"$out/$key.log" 2>&1 &
  pid=$!
  await_window "$pid"
  stop "$pid"
  if [ -n "$shown" ]; then
    echo "${session}_launch_${key}_us $((shown - start))" >>"$samples"
  else
    echo "  no window '$caption' (its output: $out)" >&2
    return 1
  fi
}

# Peak resident memory, in kB, of a program started under /usr/bin/time -v in a session: wait for
# its window, run the given action on it (a command taking the session and the window id, or
# "true"), let it settle, then end
# it with "xdotool windowkill", which closes its X connection (Qt then exits at once; a wxWidgets
# program may not, and gets SIGTERM after a second). The peak is a high-water mark, so how the
# program ends does not change it.
peak() {
  local session=$1 key=$2 caption=$3 action=$4 pid window watch watcher shown ok=no
  shift 4
  start_watch "$session" "$caption" || return 1
  # shellcheck disable=SC2086
  ${session_env[$session]} /usr/bin/time -v -o "$session_work/time.txt" "$@" >>"$out/$key.log" 2>&1 &
  pid=$!
  await_window "$pid"
  if [ -n "$shown" ] &&
    window=$(in_session "$session" xdotool search --onlyvisible --name "$caption" | head -n1) &&
    [ -n "$window" ]; then
    ok=yes
    sleep 0.3
    "$action" "$session" "$window"
    sleep 0.5
    in_session "$session" xdotool windowkill "$window" || true
    for _ in $(seq 10); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  # The program is the child of /usr/bin/time, which reports once the program has ended.
  pkill -TERM -P "$pid" || true
  wait "$pid" 2>/dev/null || true
  sleep 0.2
  [ "$ok" = yes ] || return 1
  echo "${session}_peak_${key}_kb $(max_rss_kb)" >>"$samples"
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
  in_session "$1" xdotool windowfocus --sync "$2" key Tab space
}

# ctsim's command-line tools on a 128-detector, 12-view parallel job over half a turn (0 to 165
# degrees: our angle set, 180 being the same view as 0) of its Shepp-Logan phantom; plain
# back-projection is not offered, so pjrec filters with its fastest filter (real FFT) and takes
# the nearest ray, as our reconstruction does. Each reports its own run time with --verbose.
ctsim_tools() {
  ctsim_tool phm2pj "$session_work/job.pj" 128 12 --phantom shepp-logan
  ctsim_tool pjrec "$session_work/job.pj" "$session_work/job.if" 128 128 --filter-method rfftw --interp nearest
}

# Runs one tool under /usr/bin/time -v; records its own run time and its peak memory.
ctsim_tool() {
  local tool=$1 seconds
  /usr/bin/time -v -o "$session_work/time.txt" "$@" --verbose >"$session_work/log.txt" 2>&1
  seconds=$(sed -n 's/.*Run time: \([0-9.e+-]*\) seconds.*/\1/p' "$session_work/log.txt")
  echo "ctsim_${tool}_s $seconds" >>"$samples"
  echo "ctsim_${tool}_kb $(max_rss_kb)" >>"$samples"
}

# The window programs' files come into the page cache before the first timed launch.
for name in "${windows[@]}"; do
  # shellcheck disable=SC2086 # the arguments are one word or none
  attempt launch desktop warm-up "${window_caption[$name]}" "${window_program[$name]}" \
    ${window_args[$name]}
done

for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds"
  echo "round $round" >>"$samples"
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
  # Two launches of each window program a round in each session and one peak-memory run in the
  # desktop-like one, in an order of programs and sessions that rotates from round to round so
  # that none always runs first.
  for pass in launch peak; do
    for ((w = 0; w < ${#windows[@]}; w++)); do
      name=${windows[(w + round) % ${#windows[@]}]}
      for ((s = 0; s < ${#sessions[@]}; s++)); do
        session=${sessions[(s + w + round) % ${#sessions[@]}]}
        # shellcheck disable=SC2086 # the arguments are one word or none
        attempt launch "$session" "$name" "${window_caption[$name]}" "${window_program[$name]}" \
          ${window_args[$name]}
      done
      if [ "$pass" = peak ]; then
        # shellcheck disable=SC2086
        attempt peak desktop "$name" "${window_caption[$name]}" "${window_action[$name]}" \
          "${window_program[$name]}" ${window_args[$name]}
      fi
    done
  done
done
