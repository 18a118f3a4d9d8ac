#!/usr/bin/env bash
# The program ends with exit status 0 from the menu item "Выход" (a real click on the menu bar's
# second item, found through AT-SPI) and from the window manager's close box; when it cannot start
# it says why in one line and exits with 1, without a signal or a core dump.
# (No display at all is tests/app/nodisplay_test.sh.)
# Usage (under an X server and a D-Bus session, e.g. scripts/xvfb.sh -- dbus-run-session -- ...):
#   exit_test.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/session.sh"
session_begin 10 --screen-reader

start_program menu "$program"
items=$(menu_items)
read -r x y < <(echo "$items" | sed -n 2p)
echo "menu bar items: $(echo "$items" | tr '\n' ';')"
xdotool mousemove --window "$session_window" "$x" "$y" click 1
wait_exit "menu Выход"

start_program closebox "$program"
wmctrl -ic "$session_window"
wait_exit "close box"

for run in menu closebox; do
  [ ! -s "$session_work/$run.err" ] || { cat "$session_work/$run.err" >&2; echo "output on stderr" >&2; exit 1; }
done

# Start-up failures, each said in one line with status 1: a display that cannot be reached (a
# socket path where no server listens) is named as such, with Qt's reason and not Qt's advice to
# reinstall; a platform plugin that does not exist,
# with a working display, gets Qt's own reason and not a word about the display.
failures=0
while IFS='|' read -r setting expected unexpected; do
  status=0
  output=$(env "$setting" "$program" 2>&1) || status=$?
  echo "$setting: status $status: $output"
  # shellcheck disable=SC2053 # the expected and unexpected texts are patterns
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] ||
    [[ $output != *$expected* ]] || [[ $output == *$unexpected* ]]; then
    echo "FAIL: expected one line with \"$expected\" and without \"$unexpected\", status 1" >&2
    failures=$((failures + 1))
  fi
done << END
DISPLAY=$session_work/no-server:0|DISPLAY=$session_work/no-server:0 cannot be reached): could not connect|Reinstalling
QT_QPA_PLATFORM=nosuchplugin|"nosuchplugin"|no display
END
[ "$failures" -eq 0 ]
