#!/usr/bin/env bash
# The main window on a desktop (an X server with openbox) at 96 and at 144 dpi, driven by real
# input and window-manager requests only:
# - after start, the source picture shows (W/2 - 53) x (H - 178) pixels of its bitmap, where
#   W x H is the outer size: the client area and the frame's extents (_NET_FRAME_EXTENTS);
# - maximising, asked for as the title bar's button asks, is granted and shows the whole bitmap;
# - restoring gives the window of the first display again, pixel for pixel, and maximising again
#   the same maximised window;
# - dragging the border's corner leaves the window as it was;
# - a right-button drag from the picture to outside the window leaves the read-out as it was,
#   where a left-button drag, which captures the pointer, clears it.
# Usage (under an X server): desktop_test.sh PROGRAM SCREENCHECK WINDOWPROBE WINDOWRULES
set -euo pipefail
program=$1 screencheck=$2 probe=$3 windowrules=$4
# shellcheck source=../../scripts/session.sh
source "$(dirname "$0")/../../scripts/session.sh"
session_begin 20 --probe "$probe"

fail() {
  echo "FAIL at $dpi dpi: $*" >&2
  exit 1
}

# The outer size "W H": the client area and the frame's extents around it.
outer_size() {
  local left right top bottom
  read -r left right top bottom < <(xprop -id "$session_window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  eval "$(xdotool getwindowgeometry --shell "$session_window")"
  echo $((WIDTH + left + right)) $((HEIGHT + top + bottom))
}

# Screenshots of the window until how much of the source bitmap shows holds still; prints "W H"
# and leaves the last screenshot in $session_work/$1.png.
shown_extent() {
  local previous='' now
  for _ in $(seq 60); do
    sleep 0.25
    import -window "$session_window" "$session_work/$1.png"
    now=$("$screencheck" source "$session_work/$1.png" extent 2> /dev/null || true)
    if [ -n "$now" ] && [ "$now" = "$previous" ]; then
      echo "$now"
      return 0
    fi
    previous=$now
  done
  fail "the source picture does not settle ($1)"
}

# How much of the 356 x 356 bitmap a picture of the rule's size shows at outer size W x H.
expected_extent() {
  local width height
  read -r width height < <("$windowrules" pictures "$1" "$2")
  echo $((width < 356 ? width : 356)) $((height < 356 ? height : 356))
}

# Waits until the window's state property does (1) or does not (0) hold "maximised".
wait_maximised() {
  for _ in $(seq $((session_bound * 10))); do
    case "$(xprop -id "$session_window" _NET_WM_STATE)" in
      *MAXIMIZED_VERT*MAXIMIZED_HORZ* | *MAXIMIZED_HORZ*MAXIMIZED_VERT*) [ "$1" = 1 ] && return 0 ;;
      *) [ "$1" = 0 ] && return 0 ;;
    esac
    sleep 0.1
  done
  fail "the window manager did not $([ "$1" = 1 ] && echo maximise || echo restore) the window"
}

same_pixels() {
  local differ
  differ=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$3: $differ pixels differ"
}

for dpi in 96 144; do
  xdotool mousemove 0 0
  export QT_FONT_DPI=$dpi
  start_program "desktop$dpi" "$program" || fail "no window"
  unset QT_FONT_DPI

  first=$(shown_extent first)
  read -r W H < <(outer_size)
  expected=$(expected_extent "$W" "$H")
  echo "$dpi dpi: outer size $W x $H, source picture shows $first of its bitmap"
  [ "$first" = "$expected" ] || fail "the picture shows $first, not $expected"
  where=$("$screencheck" source "$session_work/first.png") || fail "no source picture"
  read -r sx sy < <(echo "$where" | sed 's/.* at \([0-9-]*\), \([0-9-]*\)$/\1 \2/')

  # Maximise, as the title bar's button asks the window manager, and restore.
  case "$(xprop -id "$session_window" _NET_WM_ALLOWED_ACTIONS)" in
    *_NET_WM_ACTION_MAXIMIZE_HORZ*) ;;
    *) fail "the window manager does not offer to maximise the window" ;;
  esac
  wmctrl -i -r "$session_window" -b add,maximized_vert,maximized_horz
  wait_maximised 1
  maximised=$(shown_extent maximised)
  read -r MW MH < <(outer_size)
  echo "$dpi dpi: maximised to $MW x $MH, the picture shows $maximised"
  [ "$maximised" = "$(expected_extent "$MW" "$MH")" ] && [ "$MW" -gt "$W" ] ||
    fail "maximised, the picture shows $maximised"
  wmctrl -i -r "$session_window" -b remove,maximized_vert,maximized_horz
  wait_maximised 0
  [ "$(shown_extent restored)" = "$first" ] || fail "restored, the picture differs"
  same_pixels "$session_work/first.png" "$session_work/restored.png" "restored from maximised"
  # Again: each maximised window is laid out for the maximised frame, whichever of the window's
  # new size and the frame's new extents the window manager reports first.
  for cycle in 2 3 4; do
    wmctrl -i -r "$session_window" -b add,maximized_vert,maximized_horz
    wait_maximised 1
    shown_extent "maximised$cycle" > /dev/null
    same_pixels "$session_work/maximised.png" "$session_work/maximised$cycle.png" "maximised again ($cycle)"
    wmctrl -i -r "$session_window" -b remove,maximized_vert,maximized_horz
    wait_maximised 0
    shown_extent "restored$cycle" > /dev/null
    same_pixels "$session_work/first.png" "$session_work/restored$cycle.png" "restored again ($cycle)"
  done

  # A drag of the border's bottom-right corner, where openbox puts its resize grip.
  eval "$(xwininfo -id "$session_window" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/ax=\1/p;
    s/.*Absolute upper-left Y: *\([0-9-]*\)/ay=\1/p; s/.*Width: *\([0-9]*\)/cw=\1/p;
    s/.*Height: *\([0-9]*\)/ch=\1/p')"
  xdotool mousemove $((ax + cw - 2)) $((ay + ch + 2)) mousedown 1 sleep 0.2 \
    mousemove $((ax + cw + 40)) $((ay + ch + 30)) sleep 0.2 \
    mousemove $((ax + cw + 90)) $((ay + ch + 70)) sleep 0.3 mouseup 1
  xdotool mousemove 0 0
  [ "$(shown_extent dragged)" = "$first" ] || fail "after a drag of the border, the picture differs"
  [ "$(outer_size)" = "$W $H" ] || fail "after a drag of the border, the window is $(outer_size)"
  same_pixels "$session_work/first.png" "$session_work/dragged.png" "after a drag of the border"

  # The read-out at the model's origin, cell (63, 63), reported at picture pixel (113, 115).
  before=$(window_hash)
  xdotool mousemove --window "$session_window" $((sx + 113)) $((sy + 115))
  readout=$(settled_change 0.2 "$before" "" "pointer over the picture") || fail "no read-out"
  # Pressed with the right button and dragged off the window: the read-out stays.
  xdotool mousedown 3 sleep 0.2 mousemove 2 2 sleep 0.2 mousemove 1 1 sleep 0.5
  [ "$(window_hash)" = "$readout" ] || fail "a right-button drag off the picture changed the window"
  xdotool mouseup 3 sleep 0.3
  [ "$(window_hash)" = "$readout" ] || fail "a right-button drag off the picture changed the window"
  # The same with the left button: the pointer is captured, and off the disc the read-out clears.
  xdotool mousemove --window "$session_window" $((sx + 113)) $((sy + 115)) sleep 0.3 mousedown 1 \
    sleep 0.2 mousemove 2 2 sleep 0.2 mousemove 1 1
  settled_change 0.2 "$readout" "" "left-button drag off the picture" > /dev/null ||
    fail "a left-button drag off the picture left the read-out"
  xdotool mouseup 1

  [ ! -s "$session_work/desktop$dpi.err" ] || fail "stderr: $(cat "$session_work/desktop$dpi.err")"
  wmctrl -ic "$session_window"
  wait_exit "desktop$dpi"
done
echo "first display, maximise, restore, border drag and read-out capture hold at 96 and 144 dpi"
