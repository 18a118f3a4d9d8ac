#!/usr/bin/env bash
# The main window on a desktop of 192 dpi (Xft.dpi, as GNOME and KDE set it at 200 %) under
# openbox, on a screen of 2560 x 1600, driven by real input:
# - Qt scales by 2: every pixel of the source picture is a 2 x 2 block of screen pixels, so the
#   disc shows at twice its 96-dpi size, and crisp;
# - the window is laid out as at 96 dpi: the source picture shows (W/2 - 53) x (H - 178) pixels
#   of its bitmap, W x H being the outer size in the window's own pixels;
# - neither picture reaches under another control, before and after a reconstruction (AT-SPI);
# - the window lies inside the screen.
# Usage (under an X server, in a D-Bus session): highdpi_test.sh PROGRAM SCREENCHECK WINDOWPROBE
#   WINDOWRULES
set -euo pipefail
program=$1 screencheck=$2 probe=$3 windowrules=$4
dpi=192 ratio=2
here=$(dirname "$0")
source "$here/../../scripts/session.sh"
echo "Xft.dpi: $dpi" | xrdb -merge
session_begin 20 --probe "$probe" --screen-reader

fail() {
  echo "FAIL at $dpi dpi: $*" >&2
  exit 1
}

# Screenshots of the window until it holds still; leaves it in $session_work/$1.png and the same shrunk by
# the ratio, one screen pixel of each block, in $session_work/$1-small.png.
settled_shot() {
  local previous='' now
  for _ in $(seq 60); do
    sleep 0.25
    import -window "$session_window" "$session_work/$1.png"
    now=$(md5sum < "$session_work/$1.png")
    [ "$now" = "$previous" ] && break
    previous=$now
  done
  convert "$session_work/$1.png" -sample "$((100 / ratio))%" "$session_work/$1-small.png"
}

xdotool mousemove 0 0
start_program highdpi "$program" || fail "no window"
settled_shot first
where=$("$screencheck" source "$session_work/first-small.png") ||
  fail "the source picture does not show at $ratio times its size"
read -r sx sy < <(echo "$where" | sed 's/.* at \([0-9-]*\), \([0-9-]*\)$/\1 \2/')
# Each block whole: the disc's square, shrunk and enlarged again by the ratio, is unchanged.
size=$((128 * ratio))
convert "$session_work/first.png" -crop "${size}x${size}+$(((sx + 50) * ratio))+$(((sy + 50) * ratio))" \
  +repage "$session_work/disc.png"
convert "$session_work/disc.png" -sample "$((100 / ratio))%" -sample "$((100 * ratio))%" "$session_work/blocks.png"
differ=$(compare -metric AE "$session_work/disc.png" "$session_work/blocks.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "$differ pixels of the disc are not whole $ratio x $ratio blocks"

# The outer size in the window's own pixels, each of the frame's extents rounded as Qt does (half
# up), and how much of the bitmap shows.
read -r left right top bottom < <(frame_extents)
read -r x y width height < <(client_area)
own() { echo $((($1 * 2 + ratio) / (2 * ratio))); }
W=$((width / ratio + $(own "$left") + $(own "$right")))
H=$((height / ratio + $(own "$top") + $(own "$bottom")))
shown=$("$screencheck" source "$session_work/first-small.png" extent)
expected=$("$windowrules" shown "$W" "$H")
echo "$dpi dpi: outer size $W x $H, source picture at $sx, $sy shows $shown of its bitmap"
[ "$shown" = "$expected" ] || fail "the picture shows $shown, not $expected"

# Inside the 2560 x 1600 screen, title bar and frame included.
[ "$x" -ge "$left" ] && [ "$y" -ge "$top" ] &&
  [ $((x + width + right)) -le 2560 ] && [ $((y + height + bottom)) -le 1600 ] ||
  fail "the window at $x, $y, $width x $height lies off the screen"

/usr/bin/python3 "$here/../tools/picturesclear.py" "$session_pid" > /dev/null ||
  fail "a picture runs under a control"
# The reconstruction makes the right picture's bitmap, at the picture's size.
before=$(window_hash)
xdotool key Tab space
settled_change 0.2 "$before" "" "reconstruct" > /dev/null || fail "no reconstruction"
settled_shot reconstructed
"$screencheck" reconstruction "$session_work/reconstructed-small.png" > /dev/null ||
  fail "the reconstruction does not show at $ratio times its size"
/usr/bin/python3 "$here/../tools/picturesclear.py" "$session_pid" > /dev/null ||
  fail "a picture runs under a control after the reconstruction"

[ ! -s "$session_work/highdpi.err" ] || fail "stderr: $(cat "$session_work/highdpi.err")"
wmctrl -ic "$session_window"
wait_exit "highdpi"
echo "at $dpi dpi the pictures show at $ratio times their size in whole blocks, clear of the controls"
