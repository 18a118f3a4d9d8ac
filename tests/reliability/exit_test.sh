#!/usr/bin/env bash
# The program ends with exit status 0 from the menu item "Выход" (a real click on the menu bar's
# second item, found on the screen) and from the window manager's close box; with a display that
# cannot be reached it says so in one line and exits with 1, without a signal or a core dump.
# (No display at all is tests/app/nodisplay_test.sh.)
# Usage (under an X server, e.g. scripts/xvfb.sh -- ...): exit_test.sh PROGRAM WINDOWPROBE
set -euo pipefail
program=$1 probe=$2
bound=10
work=$(mktemp -d)
source "$(dirname "$0")/session.sh"
trap end_session EXIT
start_session

start_program menu
read -r x y < <("$probe" menu "$window" | sed -n 2p)
echo "menu bar items: $("$probe" menu "$window" | tr '\n' ';')"
xdotool mousemove --window "$window" "$x" "$y" click 1
wait_exit "menu Выход"

start_program closebox
wmctrl -ic "$window"
wait_exit "close box"

for run in menu closebox; do
  [ ! -s "$work/$run.err" ] || { cat "$work/$run.err" >&2; echo "output on stderr" >&2; exit 1; }
done

# A display that cannot be reached: a socket path where no server listens.
status=0
output=$(DISPLAY="$work/no-server:0" "$program" 2>&1) || status=$?
echo "unreachable display: status $status: $output"
[ "$status" -eq 1 ] && [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ]
