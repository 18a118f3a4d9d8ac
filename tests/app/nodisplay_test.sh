#!/usr/bin/env bash
# Without a usable display the program says so in one line naming both displays it looked for,
# Wayland's and X11's, with Qt's reason, and exits with status 1. It advises xvfb-run only
# outside a desktop session: on a desktop, running it on a virtual X server is no remedy.
# Usage: nodisplay_test.sh PROGRAM
set -uo pipefail
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0
# Each case: the environment; texts the line must hold; a text it must not hold.
while IFS='|' read -r setting expected unexpected; do
  status=0
  # shellcheck disable=SC2086 # the setting is a list of assignments
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    -u XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR="$runtime" $setting "$program" 2>&1) || status=$?
  echo "${setting:-(nothing set)}: status $status: $output"
  ok=1
  [ "$status" -eq 1 ] && [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || ok=0
  IFS=';' read -ra texts <<< "$expected"
  for text in "${texts[@]}"; do [[ $output == *"$text"* ]] || ok=0; done
  [[ $output != *"$unexpected"* ]] || ok=0
  if [ "$ok" = 0 ]; then
    echo "FAIL: expected one line with \"$expected\" and without \"$unexpected\", status 1" >&2
    failures=$((failures + 1))
  fi
done << END
|WAYLAND_DISPLAY is not set, DISPLAY is not set;could not connect to display;xvfb-run -a|Reinstalling
XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-77|WAYLAND_DISPLAY=wayland-77 cannot be reached, DISPLAY is not set;could not connect|xvfb-run
XDG_SESSION_TYPE=x11 DISPLAY=$runtime/none:0|WAYLAND_DISPLAY is not set, DISPLAY=$runtime/none:0 cannot be reached;could not connect to display|xvfb-run
XDG_CURRENT_DESKTOP=KDE|WAYLAND_DISPLAY is not set, DISPLAY is not set|xvfb-run
QT_QPA_PLATFORM=xcb|no display (DISPLAY is not set): could not connect|WAYLAND
END
[ "$failures" -eq 0 ]
