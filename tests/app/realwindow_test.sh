#!/usr/bin/env bash
# Starts the program on a real X server, finds its window by its caption and checks on
# screenshots, with real keyboard and mouse input:
# - the source picture at start;
# - choosing "45" in the angle list (which has the focus) with the Down key: the overlay's ends;
# - the About window, opened by a click on the menu bar's first item and closed by Space, by
#   Return, by the keypad's Enter and by a click on its button; each time it appears, takes the
#   keyboard focus and goes again;
# - that the main window takes input again: "90" chosen with the keyboard shows its overlay;
# - Tab from the angle list to the Reconstruct button and Space: the reconstruction picture.
# Usage (under an X server, e.g. scripts/xvfb.sh -- ...): realwindow_test.sh PROGRAM SCREENCHECK
set -euo pipefail
program=$1
screencheck=$2
caption="Реконструкция конволюционным методом"
about_caption="^О программе$"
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

# Prints the About window's id once it is shown (at most 30 seconds).
wait_for_about() {
  timeout 30 xdotool search --sync --onlyvisible --name "$about_caption" | head -n 1
}

# Waits until no About window is shown, for at most about ten seconds.
wait_for_about_gone() {
  for _ in $(seq 50); do
    if ! xdotool search --onlyvisible --name "$about_caption" >/dev/null; then return 0; fi
    sleep 0.2
  done
  echo "the About window is still shown" >&2
  return 1
}

# Waits until the window has the keyboard focus, for at most about ten seconds.
wait_for_focus() {
  for _ in $(seq 50); do
    if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; then return 0; fi
    sleep 0.2
  done
  echo "window $1 did not get the keyboard focus" >&2
  return 1
}

# Opens the About window: a click on the menu bar's first item, "О программе", at the top left
# of the main window's client area. The window takes the keyboard focus.
open_about() {
  xdotool mousemove --window "$window" 20 10 click 1
  about=$(wait_for_about)
  [ -n "$about" ]
  echo "About window $about: $(xdotool getwindowname "$about")"
  has_icon "$about"
  wait_for_focus "$about"
}

# Fails unless the window carries the program's icon, at the small size title bars show.
has_icon() {
  xprop -id "$1" _NET_WM_ICON | grep "Icon (16 x 16)" > /dev/null || {
    echo "window $1 has no 16 x 16 icon" >&2
    return 1
  }
}

# Waits until the About window has gone and the main window has the keyboard focus again.
wait_for_about_closed() {
  wait_for_about_gone
  wait_for_focus "$window"
}

window=$(timeout 30 xdotool search --sync --name "$caption" | head -n 1)
echo "window $window: $(xdotool getwindowname "$window")"
wait_for_picture source

has_icon "$window"

xdotool windowfocus --sync "$window"
wait_for_focus "$window"
sleep 0.5
# The angle list has the focus and nothing chosen: three steps down choose "15", "30", "45".
xdotool key --delay 100 Down Down Down
wait_for_picture overlay45

# The About window takes the keyboard focus on its button: Space, Return and the keypad's Enter
# close it.
for key in space Return KP_Enter; do
  open_about
  xdotool key "$key"
  wait_for_about_closed
done
# A click on the middle of "Закрыть": its place in the window laid out 425 x 280 at 144 dpi is
# 128, 232 to 305, 273, scaled like the window.
open_about
eval "$(xdotool getwindowgeometry --shell "$about")"
xdotool mousemove --window "$about" $((WIDTH * 433 / 850)) $((HEIGHT * 505 / 560)) click 1
wait_for_about_closed

# The main window takes input again: three more steps down choose "90".
xdotool key --delay 100 Down Down Down
wait_for_picture overlay90

xdotool key --delay 100 Tab space
wait_for_picture reconstruction
kill -0 "$pid"
