#!/usr/bin/env bash
# Starts the program on a real X server, finds its window by its caption, checks the source
# picture on a screenshot, then reconstructs with real keyboard input (Tab from the angle list to
# the Reconstruct button, Space) and checks the reconstruction picture. Also checks the hints
# that keep the window manager from offering to resize the window by its border.
# Usage (under an X server, e.g. xvfb-run): realwindow_test.sh PROGRAM SCREENCHECK
set -euo pipefail
program=$1
screencheck=$2
caption="Реконструкция конволюционным методом"
work=$(mktemp -d)
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# Takes screenshots until the picture shows, for at most about ten seconds.
wait_for_picture() {
  for _ in $(seq 50); do
    import -window root "$work/$1.png"
    if "$screencheck" "$1" "$work/$1.png" 2>/dev/null; then return 0; fi
    sleep 0.2
  done
  "$screencheck" "$1" "$work/$1.png"
}

window=$(timeout 30 xdotool search --sync --name "$caption" | head -n 1)
echo "window $window: $(xdotool getwindowname "$window")"
wait_for_picture source

# The window manager is asked to offer no border resizing, but maximising (Motif hints: the
# functions field has no resize bit 0x2 and has the maximise bit 0x10).
functions=$(xprop -id "$window" -notype _MOTIF_WM_HINTS | sed -n 's/.* = [^,]*, \([^,]*\),.*/\1/p')
echo "window manager functions: $functions"
[ $((functions & 0x2)) -eq 0 ] && [ $((functions & 0x10)) -ne 0 ]

xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key --delay 100 Tab space
wait_for_picture reconstruction
kill -0 "$pid"
