#!/usr/bin/env bash
# The X server ends under the running program, with the main window alone and with the About
# window open, by SIGTERM (the server closes its connections) and by SIGKILL (they just break):
# each time the program ends within bound seconds, with one line on stderr and a failure status,
# not by a signal (no crash, no core dump). EXITPROBE, preloaded into the program, adds a line
# when exit() runs: the program ends at once after Qt's line, without exit()'s clean-up over the
# broken connection.
# Usage (under a D-Bus session, e.g. dbus-run-session -- ...): lostdisplay_test.sh PROGRAM EXITPROBE
#   (starts its own X servers)
set -euo pipefail
program=$1
exitprobe=$2
here=$(dirname "$0")
source "$here/../../scripts/xvfb.sh"
source "$here/../../scripts/session.sh"
# A session on each X server in turn: started and ended here rather than by session_begin.
session_bound=10
trap 'end_session; stop_xvfb' EXIT
announce_screen_reader

failures=0
while read -r windows signal; do
  start_xvfb
  session_work=$(mktemp -d)
  start_session
  # The sanitizers' runtime need not come first when the probe is preloaded.
  LD_PRELOAD=$exitprobe ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    start_program lost "$program"
  if [ "$windows" = about ]; then
    read -r x y < <(menu_items | sed -n 1p)
    xdotool mousemove --window "$session_window" "$x" "$y" click 1
    wait_window "О программе" 1
  else
    wait_window "$session_caption" 1
  fi
  started=$EPOCHREALTIME
  kill -"$signal" "$xvfb_pid"
  ended=yes
  timeout "$session_bound" tail --pid="$session_pid" -f /dev/null || ended=no
  took=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  status=0
  if [ "$ended" = yes ]; then wait "$session_pid" || status=$?; else kill -9 "$session_pid"; fi
  session_pid=''
  lines=$(grep -c . "$session_work/lost.err" || true)
  echo "$windows, server ended by SIG$signal: program ended: $ended after $took s, status" \
    "$status, stderr: $(tr '\n' '|' < "$session_work/lost.err")"
  if [ "$ended" != yes ] || [ "$status" -eq 0 ] || [ "$status" -ge 128 ] || [ "$lines" -ne 1 ]; then
    echo "FAIL: expected an end within $session_bound s, status 1 to 127, one line on stderr" >&2
    failures=$((failures + 1))
  fi
  end_session
  stop_xvfb
done << 'END'
main TERM
main KILL
about TERM
about KILL
END
[ "$failures" -eq 0 ]
