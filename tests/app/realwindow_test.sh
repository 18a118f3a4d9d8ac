#!/usr/bin/env bash
# Starts the program on a real X server under a window manager, finds its window by its caption
# and checks on screenshots, with real keyboard and mouse input:
# - the source picture at start, and the program's icon on the window;
# - choosing "45" in the angle list (which has the focus) with the Down key: the overlay's ends;
# - the About window, opened by a click on the menu bar's first item (found through AT-SPI) and
#   closed by Space, by Return, by the keypad's Enter and by a click on its button; each time it
#   appears with the icon, takes the keyboard focus and goes again;
# - that the main window takes input again: "90" chosen with the keyboard shows its overlay;
# - Tab from the angle list to the Reconstruct button and Space: the reconstruction picture;
# - with a global menu bar on the session bus (as KDE Plasma and Unity offer one), the menu stays
#   in the window: the program does not hand its menu to it.
# Usage (under an X server and a D-Bus session, e.g. scripts/xvfb.sh -- dbus-run-session -- ...):
#   realwindow_test.sh PROGRAM SCREENCHECK WINDOWPROBE WINDOWRULES
set -euo pipefail
program=$1 screencheck=$2 probe=$3 windowrules=$4
about_caption="О программе"
source "$(dirname "$0")/../../scripts/session.sh"
session_begin 10 --probe "$probe" --screen-reader
/usr/bin/python3 "$(dirname "$0")/../tools/globalmenu.py" > "$session_work/globalmenu.log" 2>&1 &
session_on_end "kill $!"
for _ in $(seq $((session_bound * 20))); do
  grep -q ready "$session_work/globalmenu.log" && break
  sleep 0.05
done
grep -q ready "$session_work/globalmenu.log" || {
  echo "the global menu bar did not start: $(cat "$session_work/globalmenu.log")" >&2
  exit 1
}

# Takes screenshots until the picture shows, for at most about ten seconds.
wait_for_picture() {
  for _ in $(seq 50); do
    import -window root "$session_work/$1.png"
    if "$screencheck" "$1" "$session_work/$1.png" 2> /dev/null; then return 0; fi
    sleep 0.2
  done
  "$screencheck" "$1" "$session_work/$1.png"
}

# Opens the About window by a click on the menu bar's first item, "О программе"; it shows with
# the program's icon and takes the keyboard focus. Sets about to its window.
open_about() {
  xdotool mousemove --window "$session_window" "$about_x" "$about_y" click 1
  wait_window "$about_caption" 1
  about=$(xdotool search --onlyvisible --name "^$about_caption\$" | head -n 1)
  echo "About window $about: $(xdotool getwindowname "$about")"
  has_icon "$about"
}

start_program realwindow "$program"
echo "window $session_window: $(xdotool getwindowname "$session_window")"
wait_window "$session_caption" 1
wait_for_picture source
has_icon "$session_window"
read -r about_x about_y < <(menu_items | sed -n 1p)
# The menu bar registers with the global one, if at all, when the window first shows.
if grep registered "$session_work/globalmenu.log" >&2; then
  echo "the program handed its menu to the desktop's global menu bar" >&2
  exit 1
fi

# The angle list has the focus and nothing chosen: three steps down choose "15", "30", "45".
xdotool key --delay 100 Down Down Down
wait_for_picture overlay45

# The About window takes the keyboard focus on its button: Space, Return and the keypad's Enter
# close it, and the main window has the focus again.
for key in space Return KP_Enter; do
  open_about
  xdotool key "$key"
  wait_window "$about_caption" 0
done
# A click on the middle of "Закрыть", where the About window's layout, scaled like the window,
# puts it.
open_about
eval "$(xdotool getwindowgeometry --shell "$about")"
read -r button_x button_y < <("$windowrules" about "$WIDTH" "$HEIGHT")
xdotool mousemove --window "$about" "$button_x" "$button_y" click 1
wait_window "$about_caption" 0

# The main window takes input again: three more steps down choose "90".
xdotool key --delay 100 Down Down Down
wait_for_picture overlay90

xdotool key --delay 100 Tab space
wait_for_picture reconstruction
kill -0 "$session_pid"
