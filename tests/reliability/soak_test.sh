#!/usr/bin/env bash
# Soak test of the real program, driven by real X input under a window manager: CYCLES rounds of
# choosing an angle, switching the mode, reconstructing, moving the pointer over the source
# picture (also dragged outside it, captured), and opening and closing the About window. Every
# step's effect has to show on the screen within 10 seconds. Afterwards: nothing on stderr,
# VmRSS grew less than 1 MiB from the end of the warm-up to the end, the program exits with 0 from
# the menu item "Выход", and a fresh program brought to the same state shows the same pictures and
# exits with 0 from the close box.
# Usage (under an X server and a D-Bus session, e.g. scripts/xvfb.sh -- dbus-run-session -- ...):
#   soak_test.sh PROGRAM WINDOWPROBE SCREENCHECK WINDOWRULES CYCLES
#   With SOAK_SHOTS=DIR, the screenshots of a failure are kept in DIR.
set -euo pipefail
program=$1 probe=$2 screencheck=$3 windowrules=$4 cycles=$5
about_caption="О программе"
warmup=$((cycles < 100 ? cycles / 3 + 1 : 30))
source "$(dirname "$0")/../../scripts/session.sh"

fail() {
  echo "FAIL: $*" >&2
  for err in "$session_work"/*.err; do [ ! -s "$err" ] || sed "s|^|$(basename "$err"): |" "$err" >&2; done
  [ -z "$session_pid" ] || import -window root "${SOAK_SHOTS:-$session_work}/failure.png" 2> /dev/null || true
  exit 1
}

# The layout's design resolution, 144 dpi, with Qt's own scaling off so that the pictures show
# one pixel per cell.
export QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0
session_begin 10 --probe "$probe" --screen-reader

# Waits until rectangle $1 ("X Y W H") has hash $2.
wait_for() {
  for _ in $(seq $((session_bound * 20))); do
    [ "$(window_hash $1)" = "$2" ] && return 0
    sleep 0.05
  done
  fail "$3: no effect within $session_bound s"
}

# Waits until rectangle $1 differs from hash $2 and holds still for 0.1 s; prints its hash.
wait_for_change() { settled_change 0.1 "$2" "$1" "$3" || fail "$3: no effect within $session_bound s"; }

# Observes rectangle $1 after a step: the first time key $3 of table $2 comes up, until it has
# changed from hash $4 (taken before the step) and settled; afterwards until it shows what it
# showed that first time.
declare -A source_seen recon_seen readout_seen
observe() {
  local -n table=$2
  if [ -n "${table[$3]:-}" ]; then
    wait_for "$1" "${table[$3]}" "$2 $3"
  else
    table[$3]=$(wait_for_change "$1" "$4" "$2 $3")
  fi
}

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$session_pid/status"; }

# Finds a picture on a screenshot of the window: prints "X Y" of its bitmap's pixel (0, 0).
locate() {
  for _ in $(seq 50); do
    import -window "$session_window" "$session_work/locate.png"
    if where=$("$screencheck" "$1" "$session_work/locate.png" 2> /dev/null); then
      echo "$where" | sed 's/.* at \([0-9-]*\), \([0-9-]*\)$/\1 \2/'
      return 0
    fi
    sleep 0.2
  done
  fail "$1 picture not shown"
}

start_program soak "$program" || fail "no window"
read -r sx sy < <(locate source)
xdotool key Tab space
read -r rx ry < <(locate reconstruction)
xdotool key shift+Tab
# Everything the program draws lies within the pictures' first 215 columns and rows; the
# read-out labels lie below the source picture's drawing, left of the reconstruction picture.
source_rect="$sx $sy 215 215"
recon_rect="$rx $ry 215 215"
readout_rect="0 $((sy + 215)) $((rx - 8)) 200"
recon_seen[1]=$(window_hash $recon_rect)
items=$(menu_items)
read -r about_x about_y < <(echo "$items" | sed -n 1p)
read -r exit_x exit_y < <(echo "$items" | sed -n 2p)
echo "window $session_window: source picture at $sx, $sy; reconstruction at $rx, $ry;" \
  "menu items at $about_x, $about_y and $exit_x, $exit_y"

# Pointer positions in the source picture, each with a read-out unlike the one before it, named
# by the cell the read-out reports there: the centre, dragged far out to the left (captured),
# the rim cell just left of the grid, released; then inside, the rim cell just below the grid
# and a corner outside the disc. Each "move I J" becomes "move X Y" here, once.
pointer_steps=()
for step in "move 63 63" "down" "move -300 63" "move -1 63" "up" "move 10 78" "move 63 -1" \
  "move -50 178"; do
  read -r action i j <<< "$step"
  [ "$action" != move ] || step="move $("$windowrules" pointer "$i" "$j")"
  pointer_steps+=("$step")
done
read -r ox oy < <("$windowrules" pointer 63 63)
angle=-1 direction=1 mode=1 readout_index=0
for cycle in $(seq "$cycles"); do
  # An angle, one step up or down the list, bouncing at its ends.
  [ $((angle + direction)) -ge 0 ] && [ $((angle + direction)) -le 11 ] || direction=$((-direction))
  before=$(window_hash $source_rect)
  xdotool key "$([ "$direction" = 1 ] && echo Down || echo Up)"
  angle=$((angle + direction))
  observe "$source_rect" source_seen "$angle" "$before"

  # The other mode (arrow keys between the radio buttons), then Reconstruct, back to the list.
  before=$(window_hash $recon_rect)
  xdotool key Tab Tab "$([ "$mode" = 1 ] && echo Up || echo Down)" shift+Tab space shift+Tab
  mode=$((3 - mode))
  observe "$recon_rect" recon_seen "$mode" "$before"

  for step in "${pointer_steps[@]}"; do
    read -r action x y <<< "$step"
    case "$action" in
      down) xdotool mousedown 1 ;;
      up) xdotool mouseup 1 ;;
      move)
        before=$(window_hash $readout_rect)
        xdotool mousemove --window "$session_window" -- $((sx + x)) $((sy + y))
        observe "$readout_rect" readout_seen "$angle/$readout_index" "$before"
        readout_index=$(((readout_index + 1) % 6))
        ;;
    esac
  done

  # The About window, by a click on the menu bar's first item; its focused button closes it.
  xdotool mousemove --window "$session_window" "$about_x" "$about_y" click 1
  wait_window "$about_caption" 1 || fail "About"
  xdotool key space
  wait_window "$about_caption" 0 || fail "About"

  [ "$cycle" -eq "$warmup" ] && rss_warm=$(rss)
  [ $((cycle % 50)) -eq 0 ] && echo "cycle $cycle: VmRSS $(rss) kB"
done
rss_end=$(rss)
echo "$cycles cycles; VmRSS after $warmup cycles of warm-up $rss_warm kB, at the end $rss_end kB"

# The final state: the pointer back at the centre; then the whole of both pictures.
xdotool mousemove --window "$session_window" $((sx + ox)) $((sy + oy))
final_angle=$angle final_mode=$mode
# The read-out of the centre at this angle, as the cycles first saw it.
wait_for "$readout_rect" "${readout_seen[$final_angle/0]}" "final read-out"
soak_pictures=$(window_hash $sx $sy 356 356 $rx $ry 356 356)
import -window "$session_window" "$session_work/soak-final.png"

xdotool mousemove --window "$session_window" "$exit_x" "$exit_y" click 1
wait_exit "menu Выход" || fail "menu Выход"

# A fresh program brought to the same state: the angle, the mode, one reconstruction.
start_program fresh "$program" || fail "no window"
locate source > /dev/null
xdotool key --delay 50 $(printf 'Down %.0s' $(seq 0 "$final_angle"))
wait_for "$source_rect" "${source_seen[$final_angle]}" "fresh: angle"
if [ "$final_mode" = 2 ]; then
  xdotool key Tab Tab Up shift+Tab space shift+Tab
else
  xdotool key Tab space shift+Tab
fi
wait_for "$recon_rect" "${recon_seen[$final_mode]}" "fresh: reconstruction"
xdotool mousemove --window "$session_window" $((sx + ox)) $((sy + oy))
wait_for "$readout_rect" "${readout_seen[$final_angle/0]}" "fresh: read-out"
fresh_pictures=$(window_hash $sx $sy 356 356 $rx $ry 356 356)
if [ "$fresh_pictures" != "$soak_pictures" ]; then
  shots=${SOAK_SHOTS:-$session_work}
  cp "$session_work/soak-final.png" "$shots/" 2>/dev/null || true
  import -window "$session_window" "$shots/fresh-final.png"
  fail "the pictures differ from a fresh program's (SOAK_SHOTS=DIR keeps the screenshots)"
fi
echo "pictures at the end (angle $(((final_angle + 1) * 15)), mode $final_mode) equal a fresh run's"
wmctrl -ic "$session_window"
wait_exit "close box" || fail "close box"

for run in soak fresh; do
  if [ -s "$session_work/$run.err" ]; then
    sed "s/^/$run stderr: /" "$session_work/$run.err" >&2
    fail "the program printed warnings"
  fi
done
echo "no output on stderr"
growth=$((rss_end - rss_warm))
[ "$growth" -lt 1024 ] || fail "VmRSS grew by $growth kB after the warm-up"
echo "PASS: VmRSS growth after warm-up $growth kB"
