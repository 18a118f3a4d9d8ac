#!/usr/bin/env bash
# The lab window's first display on screens of several sizes and resolutions (Xft.dpi, as
# desktops set it), each on an X server of its own with openbox: with no saved settings the whole
# window, frame and title bar included, lies inside the screen's work area, at 1180 x 820 where
# that fits; a place saved on a larger screen and restored on a smaller one lies inside too.
# With FIRSTSIZE_SHOTS set to a folder, a picture of each screen is left there.
# Usage (in a D-Bus session): firstsize_test.sh TOMOGRAPHY_LAB   (starts its own X servers)
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../../scripts/xvfb.sh"
source "$here/../../scripts/session.sh"
session_caption="Лаборатория реконструкции"
session_bound=20
settings=$(mktemp -d)
trap 'end_session; stop_xvfb; rm -rf "$settings"' EXIT
export HOME=$settings XDG_CONFIG_HOME=$settings/.config
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The outer rectangle of the program's window, "X Y W H", once the window manager has framed it
# and it holds still.
frame() {
  local now previous='' left right top bottom x y w h
  for _ in $(seq $((session_bound * 5))); do
    sleep 0.2
    read -r left right top bottom < <(frame_extents) && read -r x y w h < <(client_area) || return 1
    now="$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $w $h"
    [ "$now" = "$previous" ] && echo "$now" && return 0
    previous=$now
  done
  echo "the window did not settle within $session_bound s" >&2
  return 1
}

# Starts a session on a screen of SIZE at DPI and the program in it; sets fx fy fw fh, the
# window's outer rectangle, and iw ih, its inside's size, and ax ay aw ah, the work area.
begin() {
  local size=$1 dpi=$2
  start_xvfb -screen 0 "${size}x24" -dpi "$dpi"
  echo "Xft.dpi: $dpi" | xrdb -merge
  session_work=$(mktemp -d)
  start_session
  start_program lab "$program"
  read -r fx fy fw fh iw ih < <(frame)
  # The work area of the first desktop, the one shown.
  read -r ax ay aw ah _ < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
}

# Closes the window, which saves its settings, and ends the session.
end() {
  [ -z "${FIRSTSIZE_SHOTS:-}" ] || import -window root "$FIRSTSIZE_SHOTS/$1.png"
  wmctrl -i -c "$session_window"
  wait_exit lab > /dev/null || fail "$1: the window did not close"
  [ ! -s "$session_work/lab.err" ] || fail "$1: the window wrote to stderr: $(cat "$session_work/lab.err")"
  end_session
  stop_xvfb
}

# Fails unless the outer rectangle lies in the work area.
inside() {
  echo "$1: window $fx,$fy ${fw}x$fh (inside ${iw}x$ih), work area $ax,$ay ${aw}x$ah"
  [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] &&
    [ $((fy + fh)) -le $((ay + ah)) ] || fail "$1: the window reaches out of the work area"
}

# No saved settings: 1180 x 820 at 96 dpi is 1180 x 820 screen pixels, at 144 dpi 1770 x 1230,
# at 192 dpi 2360 x 1640.
while read -r size dpi kept; do
  rm -rf "$XDG_CONFIG_HOME"
  begin "$size" "$dpi"
  inside "first display on $size at $dpi dpi"
  if [ "$kept" = kept ] && [ "$iw $ih" != "1180 820" ]; then
    fail "at $dpi dpi on $size the first size is ${iw}x$ih, not the 1180x820 that fits"
  fi
  end "first-$size-$dpi"
done << 'END'
1920x1080 96 kept
1920x1080 144 shrunk
1920x1080 192 shrunk
1024x768 96 shrunk
END

# A place saved on a larger screen, the window made nearly as large, restored on a smaller one:
# the window pulls it in (Qt restores it as it was), or where the screens' widths differ by more
# than a quarter Qt takes it for another desktop's and restores nothing, and the window opens as
# the first time.
while read -r large small; do
  rm -rf "$XDG_CONFIG_HOME"
  begin "$large" 96
  xdotool windowsize "$session_window" $((${large%x*} - 100)) $((${large#*x} - 100))
  xdotool windowmove "$session_window" 60 50
  read -r fx fy fw fh iw ih < <(frame)
  echo "saved on $large: window $fx,$fy ${fw}x$fh"
  end "saved-$large"
  begin "$small" 96
  inside "saved on $large, restored on $small"
  end "restored-$large-$small"
done << 'END'
1600x1000 1280x800
2400x1500 1280x800
END

[ "$failures" -eq 0 ]
