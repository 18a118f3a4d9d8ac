#!/usr/bin/env bash
# Takes the README's screenshot, docs/screenshot.png, from the real program on a virtual X server
# with a window manager (so the title bar shows), at the layout's design resolution of 144 dpi:
# the angle 45 chosen (its projection drawn over the source picture), a reconstruction from all
# twelve projections, and the pointer over the centre of the source picture (the read-out).
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default build/release; configured if it is not)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
  build=${1:-build/release}
  scripts/install-packages.sh xvfb xauth xdotool x11-utils imagemagick openbox wmctrl
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build" --target tomography windowprobe screencheck
  mkdir -p docs
  exec scripts/xvfb.sh -screen 0 1280x1024x24 -- "$0" --inside "$build"
fi

build=$2
program=$build/app/tomography
probe=$build/tests/reliability/windowprobe
bound=30
work=$(mktemp -d)
source tests/reliability/session.sh
trap end_session EXIT
# 144 dpi, with Qt's own scaling off so that the pictures show one pixel per cell.
export QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0
start_session
start_program screenshot

# Waits until the window differs from hash $1 and then holds still for a quarter of a second.
settle() { settled_change 0.25 "$1" "" "screenshot step" > /dev/null; }

# The source picture's place in the window, found on a screenshot before anything is drawn over it.
for _ in $(seq 50); do
  import -window "$window" "$work/start.png"
  where=$("$build/tests/app/screencheck" source "$work/start.png" 2> /dev/null) && break
  sleep 0.2
done
[ -n "${where:-}" ] || { echo "the source picture does not show" >&2; exit 1; }
read -r sx sy < <(echo "$where" | sed 's/.* at \([0-9-]*\), \([0-9-]*\)$/\1 \2/')

before=$(window_hash)
xdotool key Down Down Down
settle "$before"
before=$(window_hash)
xdotool key Tab space shift+Tab
settle "$before"
# The pointer over the model's origin, cell (63, 63), which the read-out reports at (113, 115).
before=$(window_hash)
xdotool mousemove --window "$window" $((sx + 113)) $((sy + 115))
settle "$before"
import -frame -window "$window" "$work/shot.png"
convert "$work/shot.png" -strip docs/screenshot.png
echo "docs/screenshot.png: $(identify -format '%w x %h' docs/screenshot.png)"
wmctrl -ic "$window"
wait_exit "screenshot taken; program closed"
