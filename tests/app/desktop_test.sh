#!/usr/bin/env bash
# The main window on a desktop (an X server with the window manager WM) at DPI dots per inch,
# driven by real input and window-manager requests only:
# - after start, the source picture shows (W/2 - 53) x (H - 178) pixels of its bitmap, where
#   W x H is the outer size: the client area and the frame's extents (_NET_FRAME_EXTENTS);
# - maximising, asked for as the title bar's button asks, is granted and shows the whole bitmap;
# - restoring gives the window of the first display again, pixel for pixel, and maximising again
#   the same maximised window;
# - drags of the border (the corner in 9 and in 45 steps, the bottom and the right edge) leave the window
#   as it was, at its place, pixel for pixel, once the button is released: the window follows the
#   drag laid out for each size, never takes its own size back during the drag (no jump at each
#   motion), and takes it back once after the release;
# - the About window belongs to the main window (WM_TRANSIENT_FOR), is offered no maximising,
#   stays above the main window when the main window is clicked, and is offered no minimising
#   either; KWin alone offers it (to every modal dialog), and there it is minimised together with
#   the main window and comes back with it;
# - a right-button drag from the picture to outside the window leaves the read-out as it was,
#   where a left-button drag, which captures the pointer, clears it;
# - closing the window ends the program with status 0 and nothing on stderr.
# Usage (under an X server and a D-Bus session, e.g. scripts/xvfb.sh -- dbus-run-session -- ...):
#   desktop_test.sh PROGRAM SCREENCHECK WINDOWPROBE WINDOWRULES WM DPI
#   WM: openbox, xfwm4, mutter, kwin_x11 or icewm.
set -euo pipefail
program=$1 screencheck=$2 probe=$3 windowrules=$4 manager=$5 dpi=$6
about_caption="О программе"
# shellcheck source=../../scripts/session.sh
source "$(dirname "$0")/../../scripts/session.sh"
session_begin 20 --probe "$probe" --screen-reader --wm "$manager"

fail() {
  echo "FAIL under $manager at $dpi dpi: $*" >&2
  exit 1
}

# The outer size "W H": the client area and the frame's extents around it.
outer_size() {
  local left right top bottom x y w h
  read -r left right top bottom < <(frame_extents)
  read -r x y w h < <(client_area)
  echo $((w + left + right)) $((h + top + bottom))
}

# Screenshots of the window until it holds still, its size, its pixels and so how much of the
# source bitmap shows (a maximised window shows all of it whether its layout is final or not);
# prints "W H" and leaves the last screenshot in $session_work/$1.png.
shown_extent() {
  local previous='' now extent
  for _ in $(seq 60); do
    sleep 0.25
    import -window "$session_window" "$session_work/$1.png"
    extent=$("$screencheck" source "$session_work/$1.png" extent 2> /dev/null || true)
    now="$extent $(identify -format '%w %h %#' "$session_work/$1.png")"
    if [ -n "$extent" ] && [ "$now" = "$previous" ]; then
      echo "$extent"
      return 0
    fi
    previous=$now
  done
  fail "the source picture does not settle ($1)"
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

# Fails unless screenshots $1 and $2 are the same, pixel for pixel; else names the rectangle
# where they differ ("WxH+X+Y" in the window).
same_pixels() {
  local differ where
  differ=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "$differ" = 0 ] && return 0
  where=$(compare -fuzz 0 -highlight-color black -lowlight-color white -compose src "$1" "$2" miff:- 2> /dev/null |
    convert - -trim -format '%wx%h%X%Y' info: 2> /dev/null || true)
  fail "$3: $differ pixels differ, within $where"
}

# Whether window $1 is shown: mapped and not minimised.
shown() {
  case "$(xprop -id "$1" WM_STATE 2> /dev/null)" in *"window state: Normal"*) return 0 ;; esac
  return 1
}

# Waits until window $1 is (1) or is not (0) shown.
wait_shown() {
  for _ in $(seq $((session_bound * 10))); do
    if shown "$1"; then [ "$2" = 1 ] && return 0; else [ "$2" = 0 ] && return 0; fi
    sleep 0.1
  done
  return 1
}

# Fails unless window $1 lies above window $2 in the window manager's stacking order.
above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' |
    while read -r id; do printf '%d\n' "$id"; done)
  [ "$(echo "$order" | grep -nx "$1" | cut -d: -f1)" -gt "$(echo "$order" | grep -nx "$2" | cut -d: -f1)" ] ||
    fail "$3: the About window is not above the main window"
}

# Where each window manager's border takes a drag of the bottom-right corner: the offset from
# the client area's corner (openbox: its grip in the bottom handle; mutter and KWin: their
# invisible borders outside the frame).
case $manager in
  openbox) corner='0 2' ;;
  mutter | kwin_x11) corner='2 2' ;;
  *) corner='1 1' ;;
esac

# Drags the border from the client area's corner offset by "$corner" (or, with "bottom" or
# "right", from the middle of that edge) in $2 steps of ($3, $4) pixels, and checks what the window showed
# meanwhile and after: named $1.
drag_border() {
  local name=$1 steps=$2 dx=$3 dy=$4 from=${5:-corner} x y w h px py sizes returns
  read -r x y w h < <(client_area)
  read -r px py <<< "$corner"
  px=$((x + w + px)) py=$((y + h + py))
  case $from in
    bottom) px=$((x + w / 2)) ;;
    right) py=$((y + h / 2)) ;;
  esac
  xev -id "$session_window" -event structure > "$session_work/$name.xev" 2>&1 &
  local watcher=$!
  sleep 0.3
  # One xdotool run for the whole drag: the motions come at a steady pace whatever the load.
  local motions=()
  for step in $(seq "$steps"); do
    motions+=(mousemove $((px + step * dx)) $((py + step * dy)) sleep 0.05)
  done
  xdotool mousemove "$px" "$py" sleep 0.3 mousedown 1 sleep 0.2 "${motions[@]}" sleep 0.3 \
    mouseup 1 sleep 1 mousemove 0 0
  [ "$(shown_extent "$name")" = "$first" ] || fail "after a drag of the border ($name), the picture differs"
  kill "$watcher"
  [ "$(outer_size)" = "$W $H" ] || fail "after a drag of the border ($name), the window is $(outer_size)"
  [ "$(client_area)" = "$x $y $w $h" ] ||
    fail "after a drag of the border ($name), the client area is $(client_area), not $x $y $w $h"
  same_pixels "$session_work/first.png" "$session_work/$name.png" "after a drag of the border ($name)"
  # The client area's sizes as the window manager gave them, each change once.
  sizes=$(grep -o 'width [0-9]*, height [0-9]*' "$session_work/$name.xev" | sed 's/width //; s/, height /x/' |
    uniq || true)
  returns=$(echo "$sizes" | grep -cx "${w}x$h" || true)
  echo "$dpi dpi, $manager, $name: sizes $(echo "$sizes" | tr '\n' ' ')"
  [ "$(echo "$sizes" | wc -l)" -gt 1 ] || fail "$name: the window manager did not take the drag"
  [ "$returns" = 1 ] && [ "$(echo "$sizes" | tail -n 1)" = "${w}x$h" ] ||
    fail "$name: the window took its size back $returns times, not once after the release"
}

xdotool mousemove 0 0
export QT_FONT_DPI=$dpi
start_program "desktop$dpi" "$program" || fail "no window"
unset QT_FONT_DPI
wait_window "$session_caption" 1 || fail "the main window does not take the focus"

first=$(shown_extent first)
read -r W H < <(outer_size)
expected=$("$windowrules" shown "$W" "$H")
echo "$dpi dpi, $manager: outer size $W x $H, source picture shows $first of its bitmap"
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
echo "$dpi dpi, $manager: maximised to $MW x $MH, the picture shows $maximised"
[ "$maximised" = "$("$windowrules" shown "$MW" "$MH")" ] && [ "$MW" -gt "$W" ] ||
  fail "maximised, the picture shows $maximised"
wmctrl -i -r "$session_window" -b remove,maximized_vert,maximized_horz
wait_maximised 0
[ "$(shown_extent restored)" = "$first" ] || fail "restored, the picture differs"
same_pixels "$session_work/first.png" "$session_work/restored.png" "restored from maximised"
# Again: each maximised window is laid out for the maximised frame, whichever of the window's
# new size and the frame's new extents the window manager reports first.
for cycle in 2 3; do
  wmctrl -i -r "$session_window" -b add,maximized_vert,maximized_horz
  wait_maximised 1
  shown_extent "maximised$cycle" > /dev/null
  same_pixels "$session_work/maximised.png" "$session_work/maximised$cycle.png" "maximised again ($cycle)"
  wmctrl -i -r "$session_window" -b remove,maximized_vert,maximized_horz
  wait_maximised 0
  shown_extent "restored$cycle" > /dev/null
  same_pixels "$session_work/first.png" "$session_work/restored$cycle.png" "restored again ($cycle)"
done

drag_border corner9 9 10 8
drag_border corner45 45 2 2
drag_border bottom 2 0 10 bottom
drag_border right 5 2 0 right

# The About window, opened by a click on the menu bar's first item.
read -r about_x about_y < <(menu_items | sed -n 1p)
xdotool mousemove --window "$session_window" "$about_x" "$about_y" click 1
wait_window "$about_caption" 1 || fail "no About window"
about=$(xdotool search --onlyvisible --name "^$about_caption\$" | head -n 1)
owner=$(xprop -id "$about" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ "$((owner))" = "$session_window" ] || fail "the About window is transient for $owner, not the main window"
actions=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
echo "$dpi dpi, $manager: About offered ${actions#*= }"
case "$actions" in *MAXIMIZE*) fail "the About window is offered maximising" ;; esac
case $manager:$actions in
  kwin_x11:*) ;;
  *MINIMIZE*) fail "the About window is offered minimising" ;;
esac
xdotool mousemove --window "$session_window" "$sx" "$sy" sleep 0.2 click 1 sleep 0.5
above "$about" "$session_window" "a click on the main window"
# Minimised as the title bar's button or a shortcut asks: refused, or the main window goes too.
xdotool windowminimize "$about"
sleep 1
if shown "$about"; then
  case "$actions" in *MINIMIZE*) fail "the About window, offered minimising, was not minimised" ;; esac
else
  case "$actions" in *MINIMIZE*) ;; *) fail "the About window was minimised, though not offered it" ;; esac
  shown "$session_window" && fail "the About window was minimised alone, the main window stays"
  wmctrl -ia "$session_window"
  wait_shown "$about" 1 || fail "activating the main window does not bring the About window back"
  wait_shown "$session_window" 1 || fail "activating the main window does not bring it back"
  above "$about" "$session_window" "the main window activated"
fi
wait_window "$about_caption" 1 || fail "the About window does not take the focus again"
xdotool key Return
wait_window "$about_caption" 0 || fail "the About window does not close"

# The read-out at the model's origin, cell (63, 63).
read -r ox oy < <("$windowrules" pointer 63 63)
before=$(window_hash)
xdotool mousemove --window "$session_window" $((sx + ox)) $((sy + oy))
readout=$(settled_change 0.2 "$before" "" "pointer over the picture") || fail "no read-out"
# Pressed with the right button and dragged off the window: the read-out stays.
xdotool mousedown 3 sleep 0.2 mousemove 2 2 sleep 0.2 mousemove 1 1 sleep 0.5
[ "$(window_hash)" = "$readout" ] || fail "a right-button drag off the picture changed the window"
xdotool mouseup 3 sleep 0.3
[ "$(window_hash)" = "$readout" ] || fail "a right-button drag off the picture changed the window"
# The same with the left button: the pointer is captured, and off the disc the read-out clears.
xdotool mousemove --window "$session_window" $((sx + ox)) $((sy + oy)) sleep 0.3 mousedown 1 \
  sleep 0.2 mousemove 2 2 sleep 0.2 mousemove 1 1
settled_change 0.2 "$readout" "" "left-button drag off the picture" > /dev/null ||
  fail "a left-button drag off the picture left the read-out"
xdotool mouseup 1

[ ! -s "$session_work/desktop$dpi.err" ] || fail "stderr: $(cat "$session_work/desktop$dpi.err")"
wmctrl -ic "$session_window"
wait_exit "desktop$dpi"
echo "under $manager at $dpi dpi: first display, maximise, restore, border drags, About and read-out capture hold"
