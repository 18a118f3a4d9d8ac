#!/usr/bin/env bash
# Takes the README's screenshots from the real program on a virtual X server with a window manager
# (so the title bar shows): docs/screenshot.png at 96 dpi, the resolution of most desktops, and
# docs/screenshot-144dpi.png at the layout's design resolution of 144 dpi. Each shows the angle
# 45 chosen (its projection drawn over the source picture), a reconstruction from all twelve
# projections, and the pointer over the centre of the source picture (the read-out).
# Usage: scripts/screenshot.sh [BUILD_DIR]   (default build/release; configured if it is not)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
  build=${1:-build/release}
  scripts/install-packages.sh session
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build" --target tomography windowprobe screencheck windowrules
  mkdir -p docs
  exec scripts/xvfb.sh -screen 0 1280x1024x24 -- "$0" --inside "$build"
fi

build=$2
program=$build/app/tomography
source scripts/session.sh
session_begin 30 --probe "$build/tests/tools/windowprobe"

# Waits until the window differs from hash $1 and then holds still for a quarter of a second.
settle() { settled_change 0.25 "$1" "" "screenshot step" > /dev/null; }

# Takes the screenshot at $1 dpi into $2; Qt's own scaling stays off so that the pictures show
# one pixel per cell.
shoot() {
  QT_FONT_DPI=$1 QT_ENABLE_HIGHDPI_SCALING=0 start_program "screenshot$1" "$program"
  # The source picture's place in the window, found before anything is drawn over it.
  local where='' before
  for _ in $(seq 50); do
    sleep 0.2
    import -window "$session_window" "$session_work/start.png"
    where=$("$build/tests/tools/screencheck" source "$session_work/start.png" 2> /dev/null) && break
  done
  [ -n "$where" ] || { echo "the source picture does not show" >&2; exit 1; }
  read -r sx sy < <(echo "$where" | sed 's/.* at \([0-9-]*\), \([0-9-]*\)$/\1 \2/')

  before=$(window_hash)
  xdotool key Down Down Down
  settle "$before"
  before=$(window_hash)
  xdotool key Tab space shift+Tab
  settle "$before"
  # The pointer over the model's origin, cell (63, 63).
  read -r ox oy < <("$build/tests/tools/windowrules" pointer 63 63)
  before=$(window_hash)
  xdotool mousemove --window "$session_window" $((sx + ox)) $((sy + oy))
  settle "$before"
  import -frame -window "$session_window" "$session_work/shot.png"
  convert "$session_work/shot.png" -strip "$2"
  echo "$2: $(identify -format '%w x %h' "$2")"
  wmctrl -ic "$session_window"
  wait_exit "screenshot taken at $1 dpi; program closed"
}

shoot 96 docs/screenshot.png
shoot 144 docs/screenshot-144dpi.png
