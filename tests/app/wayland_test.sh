#!/usr/bin/env bash
# The main window natively on a Wayland desktop, KDE's KWin (kwin), GNOME Shell (gnome) or sway,
# each nested in an X server, at 96 and at 144 dpi. The program runs without DISPLAY, so on Wayland
# only; it is driven by real input only (pointer and keys pass from the X server through the
# compositor), and looked at on screenshots of the X server:
# - at the first display the whole disc shows, and the source picture shows (W/2 - 53) x (H - 178)
#   pixels of its bitmap, where W x H is the outer size the window shows on the screen;
# - the title bar maximises the window, laid out for its maximised outer size, and restores the
#   window of the first display, pixel for pixel;
# - a drag of the border's bottom-right corner leaves the window as it was, pixel for pixel;
#   (sway tiles the window, with neither maximising nor a border to drag: the window keeps its
#   size, shown in the middle of its tile);
# - the About window, opened from the menu bar, stays on top of the main window when the main
#   window is clicked, stays as it is when the title bar that Qt draws on GNOME is asked to
#   maximise or minimise it, and closes by the compositor's close shortcut (Alt+F4);
# - the read-out follows the pointer over the picture;
# - Alt+F4 on the main window ends the program with status 0, and it wrote nothing on stderr.
# Usage (under an X server and a D-Bus session, e.g. scripts/xvfb.sh -- dbus-run-session -- ...):
#   wayland_test.sh kwin|gnome|sway PROGRAM SCREENCHECK WINDOWRULES
set -euo pipefail
compositor=$1 program=$2 screencheck=$3 windowrules=$4
source "$(dirname "$0")/../../scripts/session.sh"
session_bound=20
session_work=$(mktemp -d)
export XDG_RUNTIME_DIR=$session_work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
socket=wayland-tomography
comp='' sway_dir='' watchdog=''
cleanup() {
  [ -z "$watchdog" ] || kill "$watchdog" 2> /dev/null || true
  [ -z "$comp" ] || kill "$comp" 2> /dev/null || true
  [ -z "$sway_dir" ] || rm -rf "$sway_dir"
  end_session
}
trap cleanup EXIT

# Where the test stands, for the watchdog.
step() { echo "$compositor at ${dpi:-?} dpi: $*" > "$session_work/step"; }

# The processes started by process $1, and theirs.
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do
    echo "$child"
    descendants "$child"
  done
}

# A step that never ends (a command waiting on a compositor that no longer answers) would be cut
# off by the test's time limit without a word. After watch_bound seconds the watchdog says where
# the test stood, what each of its processes was waiting on and the compositor's last lines, then
# ends them all.
watch_bound=420
start_watchdog() {
  local test=$$
  (
    watcher=$BASHPID
    # The sleep holds none of the test's output, which would keep it open after the test.
    sleep "$watch_bound" > /dev/null 2>&1
    exec 1>&2
    echo "FAIL: no end within $watch_bound s; the test stood at: $(cat "$session_work/step" 2> /dev/null)"
    mapfile -t stuck < <(descendants "$test" | grep -vx "$watcher")
    [ ${#stuck[@]} -eq 0 ] || ps -o pid,stat,wchan:24,etime,args -p "$(IFS=,; echo "${stuck[*]}")"
    tail -n 20 "$session_work/compositor.log" 2> /dev/null
    kill "${stuck[@]}" "$test" 2> /dev/null
  ) &
  watchdog=$!
}

fail() {
  echo "FAIL on $compositor at ${dpi:-?} dpi: $*" >&2
  [ -z "${KEEP:-}" ] || cp "$session_work"/*.png "$KEEP"
  exit 1
}

# The compositor, in a window of the X server that fills its screen, at the program's resolution
# (KWin draws its title bar for it). client_dx and client_dy: where the client area starts within
# the frame on the screen (KWin's Breeze title bar; Qt's own title bar and border on GNOME).
# GNOME Shell now and then starts without ever answering on D-Bus: it is then started once more.
start_compositor() {
  launch_compositor
  [ "$compositor" = gnome ] || return 0
  leave_overview && return 0
  echo "GNOME Shell did not answer on D-Bus; starting it once more" \
    "(its log: $(tail -n 5 "$session_work/compositor.log"))" >&2
  stop_compositor KILL
  launch_compositor
  leave_overview || fail "GNOME Shell does not answer on D-Bus"
}

launch_compositor() {
  rm -rf "${XDG_RUNTIME_DIR:?}"/*
  socket_path=$XDG_RUNTIME_DIR/$socket about_dx='' about_dy='' outer_dx=0 outer_dy=0
  case "$compositor" in
    kwin)
      # kwin_wayland carries a file capability that a container may refuse to execute; a copy
      # has none.
      cp "$(command -v kwin_wayland)" "$session_work/kwin_wayland"
      QT_FONT_DPI=$dpi "$session_work/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" \
        --width 1280 --height 1024 > "$session_work/compositor.log" 2>&1 &
      comp=$! desktop=KDE client_dx=0 client_dy=$((dpi == 96 ? 37 : 53)) panel=()
      ;;
    gnome)
      # Settings of a private user: no notification banners over the windows.
      export XDG_CONFIG_HOME=$session_work/config
      dbus-update-activation-environment XDG_CONFIG_HOME
      gsettings set org.gnome.desktop.notifications show-banners false
      # GNOME Shell asks logind on the system bus for the session; the session bus stands in.
      MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS \
        gnome-shell --nested --wayland --wayland-display "$socket" > "$session_work/compositor.log" 2>&1 &
      comp=$! desktop=GNOME client_dx=3 client_dy=30
      # The top bar, with its clock, and the pointer that GNOME Shell draws where it is parked
      # are left out of the comparisons.
      panel=(-fill black -draw 'rectangle 0,0 1279,31' -draw 'rectangle 1250,990 1279,1023')
      ;;
    sway)
      start_sway
      desktop=sway client_dx=0 client_dy=0 about_dx=2 about_dy=25 outer_dx=4 outer_dy=27
      # The title bar and border of the tile, which fills the screen, are left out: what differs
      # from the empty desktop is then the window's client area, in the middle of the tile.
      panel=(-fill black -draw 'rectangle 0,0 1279,24' -draw 'rectangle 0,0 1,1023'
        -draw 'rectangle 1278,0 1279,1023' -draw 'rectangle 0,1022 1279,1023')
      ;;
    *) fail "no such compositor: $compositor" ;;
  esac
  for _ in $(seq $((session_bound * 10))); do
    [ -S "$socket_path" ] && break
    sleep 0.1
  done
  [ -S "$socket_path" ] ||
    fail "the compositor did not start: $(tail -n 5 "$session_work/compositor.log")"
  # sway has drawn its desktop soon after its socket is there.
  if [ "$compositor" = sway ]; then sleep 1; else sleep 3; fi
}

# sway on the X server, on a screen of its size, with Alt+F4 closing the active window as the
# other desktops do. sway refuses to run as root: there it runs as nobody, with a runtime folder,
# configuration and X access cookie of its own; the program reaches its socket by its full path.
start_sway() {
  sway_dir=$(mktemp -d)
  cp "$XAUTHORITY" "$sway_dir/xauthority"
  printf '%s\n' 'output * mode 1280x1024 bg #204060 solid_color' 'focus_follows_mouse no' \
    'bindsym Mod1+F4 kill' > "$sway_dir/config"
  local as=()
  if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$sway_dir"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  chmod 700 "$sway_dir"
  XDG_RUNTIME_DIR=$sway_dir XAUTHORITY=$sway_dir/xauthority HOME=$sway_dir WLR_BACKENDS=x11 \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as[@]}" sway -c "$sway_dir/config" \
    > "$session_work/compositor.log" 2>&1 &
  comp=$!
  for _ in $(seq $((session_bound * 10))); do
    socket_path=$(find "$sway_dir" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    [ -n "$socket_path" ] && break
    sleep 0.1
  done
  socket=$socket_path
}

# GNOME Shell opens its overview once it has started, when it shows no window; the desktop shows
# when it is left. It is left as soon as it shows, or looked for no longer after fifteen seconds.
# Fails when GNOME Shell has not answered at all.
leave_overview() {
  local property=(--timeout 5 --session --dest org.gnome.Shell --object-path /org/gnome/Shell
    --method org.freedesktop.DBus.Properties) answer answered=no end=$((SECONDS + 15))
  while [ "$SECONDS" -lt "$end" ]; do
    answer=$(gdbus call "${property[@]}.Get" org.gnome.Shell OverviewActive 2> /dev/null) &&
      answered=yes
    if [ "$answer" = "(<true>,)" ]; then
      gdbus call "${property[@]}.Set" org.gnome.Shell OverviewActive "<false>" > /dev/null ||
        return 1
      sleep 2
      return 0
    fi
    sleep 0.2
  done
  [ "$answered" = yes ]
}

# Ends the compositor: asked to by TERM, or with KILL ($1) together with its own processes
# (Xwayland), which would otherwise keep its bus name and the test's output.
stop_compositor() {
  if [ "${1:-TERM}" = KILL ]; then
    # shellcheck disable=SC2046 # one process id a word
    kill -KILL $(descendants "$comp") "$comp"
  else
    kill "$comp"
  fi
  timeout "$session_bound" tail --pid="$comp" -f /dev/null || fail "the compositor does not end"
  comp=''
  [ -z "$sway_dir" ] || rm -rf "$sway_dir"
  sway_dir='' socket=wayland-tomography
}

# A nested compositor may draw its window anew only on input: the pointer moves by one pixel and
# back, twice (the second shows what the program drew after the first), before each screenshot,
# at a place where it shows nothing of the program's.
park_x=1275 park_y=1019
shot() {
  timeout "$session_bound" xdotool mousemove $((park_x - 1)) "$park_y" sleep 0.2 \
    mousemove "$park_x" "$park_y" sleep 0.2 mousemove $((park_x - 1)) "$park_y" sleep 0.2 \
    mousemove "$park_x" "$park_y" sleep 0.3 &&
    timeout "$session_bound" import -window root "$session_work/$1.png" ||
    fail "no screenshot ($1) within $session_bound s: the X server does not answer"
}

# Screenshots until the one before shows the same; then "W H X Y" of the region where the screen
# differs from the empty desktop: the window with its frame.
settled() {
  local previous='' now
  for _ in $(seq 40); do
    shot "$1"
    now=$(md5sum < "$session_work/$1.png")
    [ "$now" = "$previous" ] && break
    previous=$now
  done
  [ "$now" = "$previous" ] || fail "the screen does not settle ($1)"
}
frame_box() {
  local w h x y
  # A black edge first, so that trimming takes away the unchanged pixels even where the window
  # covers the whole screen.
  read -r w h x y < <(convert \( "$session_work/desktop.png" "${panel[@]}" \) \
    \( "$session_work/$1.png" "${panel[@]}" \) -compose difference -composite -threshold 0 \
    -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: | tr -d +)
  echo "$w $h $((x - 1)) $((y - 1))"
}


# The source picture's extent on screenshot $1 (fails if any disc cell is missing or wrong).
extent() {
  "$screencheck" source "$session_work/$1.png" extent 2> /dev/null || fail "$1: the whole disc does not show"
}

# Fails unless screenshots $1 and $2 are the same below the top bar.
same_pixels() {
  local differ
  differ=$(convert "$session_work/$1.png" "${panel[@]}" "$session_work/$2.png" "${panel[@]}" miff:- |
    compare -metric AE - null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$3: $differ pixels differ"
}

# Waits until the frame on the screen is box $2 (">" : wider than $3) and returns its name.
wait_box() {
  for _ in $(seq $((session_bound * 2))); do
    settled "$1"
    box=$(frame_box "$1")
    case "$2" in
      wider) [ "${box%% *}" -gt "${3:-0}" ] && return 0 ;;
      *) [ "$box" = "$2" ] && return 0 ;;
    esac
  done
  fail "$1: the window's frame is $box, not $2 ${3:-}"
}

announce_screen_reader
start_watchdog
for dpi in 96 144; do
  step "starting the compositor"
  start_compositor
  step "the first display"
  shot desktop
  env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=$desktop \
    QT_FONT_DPI=$dpi "$program" 2> "$session_work/$dpi.err" &
  session_pid=$!
  for _ in $(seq $((session_bound * 2))); do
    shot first
    "$screencheck" source "$session_work/first.png" > /dev/null 2>&1 && break
    sleep 0.2
  done
  settled first
  first_box=$(frame_box first)
  read -r W H x0 y0 <<< "$first_box"
  first=$(extent first)
  echo "$compositor, $dpi dpi: the window shows at $first_box (W H X Y); the picture shows $first of its bitmap"
  # The outer size: on sway, the window's client area and the frame sway draws around a floating
  # window (the program lays itself out for that frame).
  OW=$((W + outer_dx)) OH=$((H + outer_dy))
  expected=$("$windowrules" shown "$OW" "$OH")
  [ "$first" = "$expected" ] ||
    fail "the picture shows $first, not $expected for an outer size of $OW x $OH"
  read -r px py < <("$screencheck" source "$session_work/first.png" | sed 's/.* at \([0-9-]*\), \([0-9-]*\)$/\1 \2/')

  # Maximise and restore: KWin by double clicks on the title bar, away from its buttons and
  # caption; Qt's own title bar, which takes no double click, by its maximise button.
  toggle_maximised() {
    if [ "$compositor" = kwin ]; then
      xdotool mousemove $(($3 + $1 / 8)) $(($4 + 8)) click --repeat 2 --delay 80 1
    else
      xdotool mousemove $(($3 + $1 - 40)) $(($4 + 14)) click 1
    fi
  }
  if [ "$compositor" != sway ]; then
    step "maximising, restoring and dragging the border"
    toggle_maximised "$W" "$H" "$x0" "$y0"
    wait_box maximised wider "$W"
    read -r MW MH _ _ <<< "$box"
    maximised=$(extent maximised)
    echo "$compositor, $dpi dpi: maximised to $box, the picture shows $maximised"
    [ "$maximised" = "$("$windowrules" shown "$MW" "$MH")" ] || fail "maximised, the picture shows $maximised"
    toggle_maximised $box
    wait_box restored "$first_box"
    same_pixels first restored "restored from maximised"

    # A drag of the bottom-right corner: KWin's resize area lies just outside a window without
    # borders; Qt's own frame is 3 pixels wide.
    if [ "$compositor" = kwin ]; then cx=$((x0 + W + 2)) cy=$((y0 + H + 2)); else cx=$((x0 + W - 2)) cy=$((y0 + H - 2)); fi
    xdotool mousemove "$cx" "$cy" mousedown 1 sleep 0.2 mousemove $((cx + 40)) $((cy + 30)) sleep 0.2 \
      mousemove $((cx + 90)) $((cy + 70)) sleep 0.3 mouseup 1
    sleep 1
    wait_box dragged "$first_box"
    same_pixels first dragged "after a drag of the border"
  fi

  # The About window from the menu bar's first item. A click on the main window leaves the About
  # window on top: its body shows as before. The About window's body: where the screen changed,
  # below the main window's title bar, less the About window's own title bar and border.
  step "the About window"
  menu_items > "$session_work/menu"
  read -r ax ay < "$session_work/menu"
  xdotool mousemove $((x0 + client_dx + ax)) $((y0 + client_dy + ay)) click 1
  for _ in $(seq $((session_bound * 2))); do
    settled about
    compare -metric AE "$session_work/first.png" "$session_work/about.png" null: 2> /dev/null || break
  done
  read -r bw bh bx by < <(convert "$session_work/first.png" "${panel[@]}" "$session_work/about.png" "${panel[@]}" \
    -compose difference -composite -fill black -draw "rectangle 0,0 1279,$((y0 + client_dy))" \
    -threshold 0 -bordercolor black -border 1 -trim -format '%w %h %X %Y\n' info: 2> /dev/null |
    tr -d +) || fail "no About window"
  bx=$((bx - 1)) by=$((by - 1))
  # The About window's own frame: as the main window's, but on sway that of a floating window.
  adx=${about_dx:-$client_dx} ady=${about_dy:-$client_dy}
  body="$((bw - 2 * adx - 2))x$((bh - ady - adx - 2))+$((bx + adx))+$((by + ady))"
  echo "$compositor, $dpi dpi: the About window's body at $body"
  xdotool mousemove $((x0 + W - 20)) $((y0 + H - 20)) click 1
  sleep 0.5
  settled clicked
  convert "$session_work/about.png" -crop "$body" +repage "$session_work/body.png"
  convert "$session_work/clicked.png" -crop "$body" +repage "$session_work/clickedbody.png"
  differ=$(compare -metric AE "$session_work/body.png" "$session_work/clickedbody.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "a click on the main window covered the About window: $differ pixels differ"
  # The title bar that Qt draws on GNOME offers to maximise and to minimise the About window too:
  # it stays as it is (its buttons from the right: close, maximise, minimise).
  if [ "$compositor" = gnome ]; then
    for button in maximise:40 minimise:63; do
      xdotool mousemove $((bx + bw - ${button#*:})) $((by + 14)) click 1
      sleep 1
      settled "${button%:*}"
      convert "$session_work/${button%:*}.png" -crop "$body" +repage "$session_work/${button%:*}body.png"
      differ=$(compare -metric AE "$session_work/body.png" "$session_work/${button%:*}body.png" null: 2>&1 || true)
      [ "$differ" = 0 ] || fail "the About window's ${button%:*} button changed it: $differ pixels differ"
    done
  fi
  # Closed by the compositor's shortcut once it is active again.
  xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1 sleep 0.3 key alt+F4
  wait_box closed "$first_box"

  # The read-out at the model's origin, cell (63, 63), and at cell (73, 63) ten cells to the
  # right: each changes the window. The pointer enters each cell from the one to its left, as a
  # moving pointer does: entering the window alone is no motion.
  step "the read-out"
  for cell in 63:origin 73:right; do
    read -r from_x from_y < <("$windowrules" pointer $((${cell%:*} - 1)) 63)
    read -r to_x to_y < <("$windowrules" pointer "${cell%:*}" 63)
    xdotool mousemove $((px + from_x)) $((py + from_y)) sleep 0.2 \
      mousemove $((px + to_x)) $((py + to_y))
    settled "${cell#*:}"
  done
  ! compare -metric AE "$session_work/first.png" "$session_work/origin.png" null: 2> /dev/null ||
    fail "the read-out does not show the cell under the pointer"
  ! compare -metric AE "$session_work/origin.png" "$session_work/right.png" null: 2> /dev/null ||
    fail "the read-out does not follow the pointer"

  step "closing the main window"
  # On sway, the main window takes the focus back by a click on its tile's title bar.
  if [ "$compositor" = sway ]; then
    xdotool mousemove 640 12 click 1 sleep 0.3 key alt+F4
  else
    xdotool mousemove $((x0 + W / 8)) $((y0 + 8)) key alt+F4
  fi
  wait_exit "$compositor$dpi" || fail "closing the window did not end the program with status 0"
  [ ! -s "$session_work/$dpi.err" ] || fail "stderr: $(cat "$session_work/$dpi.err")"
  stop_compositor
done
checked="first display, maximise, restore, border drag, About, read-out and close"
[ "$compositor" != sway ] || checked="first display, About, read-out and close"
echo "$compositor: $checked hold at 96 and 144 dpi"
