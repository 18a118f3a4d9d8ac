#!/usr/bin/env bash
# Retakes the lab window's two README pictures at 96 dpi under openbox: docs/lab-comparison.png
# (FBP from 12 views beside FBP from 180, with the profile through the row clicked on) and
# docs/lab-steps.png (12 of 60 filtered views summed). Widgets are found through AT-SPI, whose
# coordinates are those of the screen only at 96 dpi.
# Usage: scripts/lab-screenshots.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ -z "${LAB_SCREENSHOTS_INSIDE:-}" ]; then
  exec env LAB_SCREENSHOTS_INSIDE=1 scripts/xvfb.sh -screen 0 1280x1024x24 -dpi 96 -- \
    dbus-run-session -- "$0" "$build"
fi
program=$build/lab/app/tomography-lab
echo "Xft.dpi: 96" | xrdb -merge
source scripts/session.sh
session_caption="Лаборатория реконструкции"
session_begin 20 --screen-reader
export HOME=$session_work
mkdir -p "$HOME/.config/tomography"
accessible() { /usr/bin/python3 tests/labgui/labaccessible.py "$session_pid" "$@"; }

# Starts the window maximised with the settings given on stdin.
start() {
  cat > "$HOME/.config/tomography/tomography-lab.conf"
  start_program lab "$program"
  xdotool windowactivate --sync "$session_window"
  wmctrl -i -r "$session_window" -b add,maximized_vert,maximized_horz
  sleep 2
}

start << 'EOF_SETTINGS'
[scene]
object=3
size=256
[reconstructionA]
views=12
method=1
filter=0
[reconstructionB]
views=180
method=1
filter=0
EOF_SETTINGS
xdotool key ctrl+2
sleep 1
read -r x y w h < <(accessible box "Реконструкция B: M")
xdotool mousemove --sync $((x + w / 2)) $((y + h * 3 / 5)) click 1
sleep 1
import -window root docs/lab-comparison.png
kill "$session_pid"
wait "$session_pid" 2> /dev/null || true
session_pid=''

start << 'EOF_SETTINGS'
[scene]
object=3
size=256
[reconstructionA]
views=60
method=1
filter=0
EOF_SETTINGS
xdotool key ctrl+3
sleep 1
read -r x y w h < <(accessible box "Число показанных проекций")
xdotool mousemove --sync $((x + 5)) $((y + h / 2)) click 1
xdotool key Home $(printf 'Right %.0s' $(seq 11))
sleep 2
import -window root docs/lab-steps.png
echo "docs/lab-comparison.png and docs/lab-steps.png retaken"
