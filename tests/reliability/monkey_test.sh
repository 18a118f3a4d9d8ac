#!/usr/bin/env bash
# Monkey test of the real program under a window manager: a seeded random sequence of real X
# input (pointer moves inside, outside and across the source picture; left, right and middle
# presses and drags; Tab, arrows, Home, End, Space, Enter, Escape and letters on whatever has the
# keyboard focus; clicks on the radio buttons and on "Реконструировать"; the About window opened,
# given keys and closed; maximise and restore asked of the window manager). The script keeps the
# state it drove (angle, mode, what was reconstructed and when, focus, maximised or not, the cell
# the read-out reports) and, after every step, once the program is idle, checks:
# - it still runs and has written nothing to stderr;
# - both pictures equal what a fresh program shows in that state (picturecheck, from the model);
# - the read-out shows the cell under the pointer's last move over the picture: each cell's
#   captions look the same every time they show, and unlike every other cell's;
# each within bound seconds of the step (so the program answers).
# Usage (under an X server and a D-Bus session, e.g. scripts/xvfb.sh -- dbus-run-session -- ...):
#   monkey_test.sh PROGRAM WINDOWPROBE SCREENCHECK PICTURECHECK WINDOWRULES SECONDS [SEED]
#   The seed is printed; give it again to replay a run. With MONKEY_SHOTS=DIR, the screenshot of
#   a failure is kept in DIR.
set -euo pipefail
program=$1 probe=$2 screencheck=$3 picturecheck=$4 windowrules=$5 seconds=$6
seed=${7:-$(((EPOCHSECONDS ^ $$) % 1000000))}
about_caption="О программе"
source "$(dirname "$0")/../../scripts/session.sh"
echo "seed $seed (replay: $0 PROGRAM WINDOWPROBE SCREENCHECK PICTURECHECK WINDOWRULES $seconds $seed)"
RANDOM=$seed

events=0 checks=0 steps=0 granted=0 refused=0 clicks=0 unfound=0
history=()
note() {
  history+=("$*")
  [ ${#history[@]} -le 12 ] || history=("${history[@]:1}")
}
fail() {
  echo "FAIL after $steps steps (seed $seed): $*" >&2
  printf '  step: %s\n' "${history[@]}" >&2
  [ ! -s "$session_work/monkey.err" ] || sed 's/^/  stderr: /' "$session_work/monkey.err" >&2
  [ -z "${MONKEY_SHOTS:-}" ] || import -window root "$MONKEY_SHOTS/monkey-failure.png" 2> /dev/null ||
    true
  exit 1
}
# R: a random number from 0 to $1 - 1, without a subshell (which would not advance the sequence).
pick() { R=$((RANDOM % $1)); }
send() {
  events=$((events + $1))
  shift
  xdotool "$@"
}

# The layout's design resolution, 144 dpi, with Qt's own scaling off: one pixel per grid cell.
export QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0
session_begin 10 --probe "$probe" --screen-reader
start_program monkey "$program" || fail "no window"

# The main window's controls in keyboard order, as its code and layout make it while a screen
# reader runs (as here): the kind of each (combo, button, radio) or, for the pictures that follow
# them, the picture's name; from the one that has the focus when the window opens. Tab moves the
# focus to the next, Shift+Tab to the one before.
mapfile -t focus_order < <("$windowrules" focus --screen-reader 2> "$session_work/focus.err" |
  awk '{ print ($1 == "picture") ? $2 : $1 }')
declare -A after before
for n in "${!focus_order[@]}"; do
  kind=${focus_order[n]}
  case $kind in combo | button | radio | GrayView | RecPic) ;; *) fail "focus order: no keys known for \"$kind\"" ;; esac
  [ -z "${after[$kind]:-}" ] || fail "focus order: two controls of the kind $kind"
  after[$kind]=${focus_order[(n + 1) % ${#focus_order[@]}]}
  before[$kind]=${focus_order[(n + ${#focus_order[@]} - 1) % ${#focus_order[@]}]}
done
[ ${#focus_order[@]} -gt 0 ] || fail "no focus order: $(cat "$session_work/focus.err")"
echo "focus order: ${focus_order[*]}"

for _ in $(seq 50); do
  import -window "$session_window" "$session_work/shot.png"
  where=$("$screencheck" source "$session_work/shot.png" 2> /dev/null) && break
  sleep 0.2
done
[ -n "${where:-}" ] || fail "the source picture does not show"
read -r sx sy < <(echo "$where" | sed 's/.* at \([0-9-]*\), \([0-9-]*\)$/\1 \2/')
items=$(menu_items)
read -r about_x about_y < <(echo "$items" | sed -n 1p)
echo "window $session_window: source picture at $sx, $sy; About at $about_x, $about_y"

# The state the monkey drove. angle: 0 none, else the projection; mode: 1 (12 projections) or 2;
# reconstructed: the mode of the last reconstruction, 0 for none; wide: the reconstruction's
# bitmap was made while the window was maximised; focus: combo, button or radio (the checked
# one); held: the mouse button held since a press on the picture, 0 for none; expected: the
# cells the read-out may report ("i,j" or "empty"; two while it is open to either).
angle=0 mode=1 reconstructed=0 wide=0 maximised=0 focus=${focus_order[0]} held=0 expected=(empty)
declare -A readout_seen
controls=''

window_size() { eval "$(xdotool getwindowgeometry --shell "$session_window")"; }
window_size

# The cell the read-out reports for the pointer at (x, y) of the picture, or "empty", as the
# program's own mapping gives it.
cell_at() { cell=$("$windowrules" cell "$1" "$2"); }

# Moves the pointer to (x, y) of the picture. Points the monkey chooses lie either well inside
# the picture (both coordinates 0 to 319) or well outside it.
move_to() {
  local x=$1 y=$2 inside=0
  [ "$x" -ge 0 ] && [ "$x" -lt 320 ] && [ "$y" -ge 0 ] && [ "$y" -lt 320 ] && inside=1
  send 1 mousemove --window "$session_window" -- $((sx + x)) $((sy + y))
  cell_at "$x" "$y"
  # Moves over the picture are reported, and moves anywhere while the left button pressed on the
  # picture is held; with another button held, moves beyond the picture are not.
  if [ "$held" = 1 ] || [ "$inside" = 1 ]; then expected=("$cell"); fi
}

# A random point: inside the picture (mostly over the disc), or outside it (left of it, above
# it, over the reconstruction's half of the window, or beyond the window), in the picture's
# coordinates.
random_point() {
  pick 10
  local where=$R
  pick 320
  local a=$R
  pick 320
  local b=$R
  case $where in
    0 | 1 | 2 | 3) point=($((45 + a * 140 / 320)) $((45 + b * 140 / 320))) ;;
    4 | 5) point=("$a" "$b") ;;
    6) point=($((-10 - a % 40)) "$b") ;;
    7) point=("$a" $((-10 - b % 40))) ;;
    8) point=($((WIDTH - 60 - a / 2 - sx)) "$b") ;;
    9) point=($((-sx - 50 - a)) $((b - 100))) ;;
  esac
}

# Finds the radio buttons and the Reconstruct button among the groups of dark pixels below the
# pictures' drawings in the right half of the window: the button is the group that reaches
# furthest right (its frame, or its caption); the captions of the two radio buttons are the other
# groups wider than their round marks and not inside the button, one above the other.
find_controls() {
  local marks button texts
  marks=$("$probe" marks "$session_window" $((WIDTH / 2)) $((sy + 240)) $((WIDTH / 2)) 2000 2> /dev/null) ||
    true
  controls=''
  button=$(echo "$marks" | awk 'NF == 4 && $1 + $3 > right { right = $1 + $3; b = $0 } END { print b }')
  texts=$(echo "$marks" | awk -v b="$button" 'BEGIN { split(b, k, " ") }
    NF == 4 && $3 >= 20 && $0 != b {
      x = $1 + $3 / 2; y = $2 + $4 / 2
      if (!(x >= k[1] && x < k[1] + k[3] && y >= k[2] && y < k[2] + k[4])) print }' |
    sort -n -k2,2)
  [ -n "$button" ] && [ "$(echo "$texts" | grep -c .)" -eq 2 ] || return 0
  read -r ax ay aw ah bx by bw bh <<< "$(echo "$texts" | tr '\n' ' ')"
  read -r cx cy cw ch <<< "$button"
  [ $((cx - ax - aw)) -gt 20 ] && [ $((cx - bx - bw)) -gt 20 ] || return 0
  # Centres: the radio button "6 проекций", "12 проекций", the Reconstruct button.
  controls="$((ax + aw / 2)) $((ay + ah / 2)) $((bx + bw / 2)) $((by + bh / 2)) $((cx + cw / 2))"
  controls+=" $((cy + ch / 2))"
}

reconstruct() {
  [ "$reconstructed" != 0 ] || wide=$maximised
  reconstructed=$mode
}

# Waits until the program shows the state the monkey drove; fails after bound seconds.
check() {
  kill -0 "$session_pid" 2> /dev/null || fail "the program has ended"
  [ ! -s "$session_work/monkey.err" ] || fail "the program wrote to stderr"
  local beyond='' deadline=$((SECONDS + session_bound)) shown=''
  [ "$maximised" = 0 ] || beyond=$([ "$wide" = 1 ] && echo wide || echo narrow)
  until import -window "$session_window" "$session_work/shot.png" 2> /dev/null &&
    shown=$("$picturecheck" "$session_work/shot.png" "$sx" "$sy" "$angle" "$reconstructed" $beyond \
      2> "$session_work/check.err"); do
    [ "$SECONDS" -lt "$deadline" ] || fail "pictures (angle $angle, reconstructed $reconstructed," \
      "maximised $maximised${beyond:+, $beyond}): $(cat "$session_work/check.err")"
    sleep 0.1
  done
  checks=$((checks + 1))

  # The read-out's captions: the strip below the source picture's drawing (which stays white
  # there), between the fixed captions and the angle list. Where it lies depends on the layout:
  # the window's size and the row of the fixed caption "Координаты:".
  local now previous='' key match size
  window_size
  size=${WIDTH}x$HEIGHT@$("$probe" marks "$session_window" "$sx" $((sy + 240)) 90 2000 | head -n 1 | cut -d' ' -f2)
  while :; do
    now=$(window_hash $((sx + 100)) $((sy + 240)) 112 2000)
    match=''
    for key in "${expected[@]}"; do
      [ "${readout_seen[$size:$key]:-}" != "$now" ] || match=$key
    done
    [ -z "$match" ] || break
    if [ "$now" = "$previous" ]; then
      # Held still, unlike every cell seen before: the captions of the one expected cell not seen
      # yet.
      local unseen=()
      for key in "${expected[@]}"; do
        [ -n "${readout_seen[$size:$key]:-}" ] || unseen+=("$key")
      done
      if [ ${#unseen[@]} -gt 0 ]; then
        for key in "${!readout_seen[@]}"; do
          [ "${key%%:*}" != "$size" ] || [ "${readout_seen[$key]}" != "$now" ] ||
            fail "the read-out shows cell ${key#*:}, expected ${expected[*]}"
        done
        if [ ${#unseen[@]} -eq 1 ]; then
          readout_seen[$size:${unseen[0]}]=$now
          match=${unseen[0]}
          [ -z "${MONKEY_SHOTS:-}" ] || import -window "$session_window" -crop 112x2000+$((sx + 100))+$((sy + 240)) \
            "$MONKEY_SHOTS/readout-$size-${unseen[0]}-step$steps.png"
        fi
        break
      fi
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      [ -z "${MONKEY_SHOTS:-}" ] || import -window "$session_window" -crop 112x2000+$((sx + 100))+$((sy + 240)) \
        "$MONKEY_SHOTS/readout-failure.png"
      fail "the read-out does not show ${expected[*]}"
    fi
    previous=$now
    sleep 0.1
  done
  [ ${#expected[@]} -eq 1 ] || [ -z "$match" ] || expected=("$match")
  checks=$((checks + 1))
}

# One key on the main window, with its effect on the state by what has the focus.
press_key() {
  local keys=(Tab shift+Tab Up Down Left Right Home End space Return KP_Enter Escape a k z)
  # On a picture the keys move a screen reader's cell cursor, which sets the read-out the pointer
  # sets: only Tab and Shift+Tab leave it, so that the read-out stays the pointer's.
  case $focus in GrayView | RecPic) keys=(Tab shift+Tab) ;; esac
  pick ${#keys[@]}
  local key=${keys[R]}
  note "key $key ($focus has the focus)"
  send 1 key "$key"
  case $focus:$key in
    *:Tab) focus=${after[$focus]} ;;
    *:shift+Tab) focus=${before[$focus]} ;;
    combo:Up) [ "$angle" -le 1 ] || angle=$((angle - 1)) ;;
    combo:Down) [ "$angle" -ge 12 ] || angle=$((angle + 1)) ;;
    combo:Home) angle=1 ;;
    combo:End) angle=12 ;;
    combo:space)
      # The list drops down; Escape closes it again without a choice.
      sleep 0.3
      send 1 key Escape
      ;;
    # A push button's arrows move the focus as Tab and Shift+Tab do (Qt's rule).
    button:Down | button:Right) focus=${after[button]} ;;
    button:Up | button:Left) focus=${before[button]} ;;
    button:space | button:Return | button:KP_Enter) reconstruct ;;
    radio:Up | radio:Right) mode=2 ;;
    radio:Down | radio:Left) mode=1 ;;
  esac
}

# The pointer along a path of one to four random points.
pointer_path() {
  pick 4
  local n=$((R + 1)) parts=()
  for _ in $(seq "$n"); do
    random_point
    move_to "${point[@]}"
    parts+=("${point[0]},${point[1]}")
    sleep 0.02
  done
  note "move ${parts[*]}"
}

# A press on the picture with the left, middle or right button, a drag along zero to three
# points, a release.
drag() {
  pick 3
  local button=$((R + 1)) parts=()
  pick 320
  local x=$R
  pick 320
  move_to "$x" "$R"
  parts+=("$x,$R")
  send 1 mousedown "$button"
  held=$button
  pick 4
  for _ in $(seq "$R"); do
    random_point
    move_to "${point[@]}"
    parts+=("${point[0]},${point[1]}")
    sleep 0.02
  done
  send 1 mouseup "$button"
  held=0
  note "drag with button $button along ${parts[*]}"
}

# A click on a radio button or on the Reconstruct button, found on the screen.
click_control() {
  [ -n "$controls" ] || find_controls
  if [ -z "$controls" ]; then
    unfound=$((unfound + 1))
    press_key
    return
  fi
  clicks=$((clicks + 1))
  read -r r1x r1y r2x r2y bx by <<< "$controls"
  pick 3
  case $R in
    0) note "click 6 проекций" && send 2 mousemove --window "$session_window" "$r1x" "$r1y" click 1 && mode=2 ;;
    1) note "click 12 проекций" && send 2 mousemove --window "$session_window" "$r2x" "$r2y" click 1 && mode=1 ;;
    2) note "click Реконструировать" && send 2 mousemove --window "$session_window" "$bx" "$by" click 1 &&
      reconstruct ;;
  esac
  if [ "$R" = 2 ]; then focus=button; else focus=radio; fi
}

# The About window: opened from the menu bar, given keys that do not close it, closed.
about() {
  note "About"
  send 2 mousemove --window "$session_window" "$about_x" "$about_y" click 1
  wait_window "$about_caption" 1 || fail "About did not open"
  local about_window
  about_window=$(xdotool search --onlyvisible --name "^$about_caption\$")
  local keys=(Tab Up Down Left Right Escape a) closers=(space Return KP_Enter closebox)
  pick 4
  for _ in $(seq "$R"); do
    pick ${#keys[@]}
    send 1 key "${keys[R]}"
    note "About: key ${keys[R]}"
  done
  # Once the program has handled the keys, the window is still shown (a key that closed it also
  # frees it, so that the program cannot answer through it).
  local handled=yes
  input_handled "$about_window" 2> "$session_work/ping.err" || handled=no
  xdotool search --onlyvisible --name "^$about_caption\$" > /dev/null 2>&1 || fail "About closed by a key"
  [ "$handled" = yes ] || fail "About, after its keys: $(cat "$session_work/ping.err")"
  pick ${#closers[@]}
  note "About: close by ${closers[R]}"
  if [ "${closers[R]}" = closebox ]; then
    events=$((events + 1))
    wmctrl -c "$about_caption"
  else
    send 1 key "${closers[R]}"
  fi
  wait_window "$about_caption" 0 || fail "About did not close"
}

# Maximise or restore, asked of the window manager; what it grants is read back from the window.
toggle_maximised() {
  local want state
  want=$([ "$maximised" = 1 ] && echo remove || echo add)
  note "$want maximised"
  events=$((events + 1))
  wmctrl -ir "$session_window" -b "$want,maximized_vert,maximized_horz"
  for _ in $(seq 30); do
    state=$(xprop -id "$session_window" _NET_WM_STATE)
    case $state in *MAXIMIZED_VERT*MAXIMIZED_HORZ* | *MAXIMIZED_HORZ*MAXIMIZED_VERT*) maximised=1 ;;
      *) maximised=0 ;; esac
    [ "$want:$maximised" != add:1 ] && [ "$want:$maximised" != remove:0 ] || break
    sleep 0.1
  done
  note "maximised: $maximised"
  # The window moved under the pointer: over the picture now, the read-out may follow it.
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  local mx=$X my=$Y
  eval "$(xdotool getwindowgeometry --shell "$session_window")"
  cell_at $((mx - X - sx)) $((my - Y - sy))
  expected+=("$cell")
  [ "$want:$maximised" != add:1 ] || granted=$((granted + 1))
  [ "$want:$maximised" != add:0 ] || refused=$((refused + 1))
  sleep 0.3
  window_size
  controls=''
}

check
started=$SECONDS
while [ $((SECONDS - started)) -lt "$seconds" ]; do
  steps=$((steps + 1))
  pick 100
  if [ "$R" -lt 25 ]; then
    pointer_path
  elif [ "$R" -lt 40 ]; then
    drag
  elif [ "$R" -lt 80 ]; then
    press_key
  elif [ "$R" -lt 90 ]; then
    click_control
  elif [ "$R" -lt 95 ]; then
    about
  else
    toggle_maximised
  fi
  check
done
minutes=$(awk -v s=$((SECONDS - started)) 'BEGIN { printf "%.1f", s / 60 }')

read -r exit_x exit_y < <(echo "$items" | sed -n 2p)
xdotool mousemove --window "$session_window" "$exit_x" "$exit_y" click 1
wait_exit "menu Выход" || fail "menu Выход"
[ ! -s "$session_work/monkey.err" ] || fail "the program wrote to stderr"
echo "PASS: seed $seed: $steps steps, $events input events, $checks checks in $minutes minutes;" \
  "${#readout_seen[@]} read-outs seen; $clicks clicks on controls (not found $unfound times);" \
  "maximising granted $granted times, refused $refused times"
