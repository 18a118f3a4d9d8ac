#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck through start, an angle chosen (the overlay),
# a reconstruction, the About window opened and closed, and the menu item "Выход", each step
# driven by real X input and seen on the screen. Fails on any error memcheck reports that
# SUPPRESSIONS does not name (invalid reads and writes, uses of uninitialised values, definite
# leaks) and unless the program exits with status 0.
# Usage (under an X server and a D-Bus session, e.g. scripts/xvfb.sh -- dbus-run-session -- ...):
#   memcheck_test.sh PROGRAM WINDOWPROBE SUPPRESSIONS
set -euo pipefail
probe=$2 suppressions=$3
# valgrind is slow: a Qt program takes tens of seconds to start under it.
source "$(dirname "$0")/../../scripts/session.sh"
session_begin 180 --probe "$probe" --screen-reader
# The whole report on failure, its summary otherwise.
session_on_end '[ "$status" -eq 0 ] && filter="ERROR SUMMARY|definitely lost|suppressed:" || filter=.
grep -E "$filter" "$session_work/memcheck.log" 2> /dev/null'
trap 'status=$?; end_session; exit "$status"' EXIT
program="$session_work/under-valgrind"
printf '#!/bin/sh\nexec valgrind %s "$@" %s\n' \
  "--tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
--error-exitcode=99 --child-silent-after-fork=yes --num-callers=40 --gen-suppressions=all \
--suppressions=$suppressions --log-file=$session_work/memcheck.log" "$1" > "$program"
chmod +x "$program"

started=$SECONDS
start_program memcheck "$program"
echo "window after $((SECONDS - started)) s"
# Waits until the window differs from hash $1 and holds still for a second (valgrind is slow).
wait_for_change() { settled_change 1 "$1" "" "$2" > /dev/null; }

before=$(settled 1 "the first display")
xdotool key Down
wait_for_change "$before" "angle 15"
before=$(window_hash)
xdotool key Tab space shift+Tab
wait_for_change "$before" "reconstruction"
items=$(menu_items)
read -r x y < <(echo "$items" | sed -n 1p)
xdotool mousemove --window "$session_window" "$x" "$y" click 1
wait_window "О программе" 1
xdotool key space
wait_window "О программе" 0
read -r x y < <(echo "$items" | sed -n 2p)
xdotool mousemove --window "$session_window" "$x" "$y" click 1
wait_exit "menu Выход after $((SECONDS - started)) s under memcheck"
