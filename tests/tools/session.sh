# Shared by the scripts that drive the real program on an X server (sourced, not run):
# a desktop-like session with a window manager, starting the program, and waiting for its exit.
# The sourcing script sets: program, work (a scratch folder), and bound (seconds a step may take).
caption="Реконструкция конволюционным методом"
# xdotool matches the Cyrillic window names only in a UTF-8 locale.
export LC_ALL=C.UTF-8
pid='' wm=''

# A private runtime folder, as a desktop session has (else Qt warns on stderr), and a window
# manager: openbox, or the one $1 names of those the desktop tests run under (xfwm4, mutter,
# kwin_x11, icewm), each as its desktop runs it on X11. A window mapped while the window manager
# starts may be left unmanaged: wait until it runs.
start_session() {
  local manager=${1:-openbox}
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  case $manager in
    openbox | icewm) "$manager" ;;
    xfwm4) xfwm4 --compositor=off ;;
    mutter) mutter --x11 --replace --sm-disable ;;
    kwin_x11) kwin_x11 --replace ;;
    *) echo "no such window manager: $manager" > "$work/wm.log" ;;
  esac > "$work/wm.log" 2>&1 &
  wm=$!
  for _ in $(seq 300); do
    case "$(xprop -root _NET_SUPPORTING_WM_CHECK)" in *"window id"*) return 0 ;; esac
    sleep 0.1
  done
  echo "$manager did not start:" "$(cat "$work/wm.log");" \
    "the X server on $DISPLAY $(xdpyinfo > /dev/null 2>&1 && echo answers || echo does not answer)" >&2
  return 1
}

# Starts the accessibility bus (D-Bus activation of at-spi-bus-launcher) and says that a screen
# reader runs, as Orca does when it starts; Qt reads this when it starts and then offers its
# accessible tree. Needs a D-Bus session (dbus-run-session).
announce_screen_reader() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true > /dev/null
}

# Prints "X Y", the centre of each item of the menu bar of the program (pid) in its window, one a
# line, as the items' accessibles give them (announce_screen_reader first).
menu_items() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/menuitems.py" "$pid"
}

# Starts the program with its stderr in $work/$1.err and sets window to its main window.
start_program() {
  "$program" 2> "$work/$1.err" &
  pid=$!
  window=$(timeout $((bound + 20)) xdotool search --sync --onlyvisible --name "^$caption\$" |
    head -n 1) || true
  [ -n "$window" ] || { echo "$1: no window within $((bound + 20)) s" >&2; return 1; }
}

# Waits up to bound seconds for the program to end; fails unless its exit status is 0.
wait_exit() {
  if ! timeout "$bound" tail --pid="$pid" -f /dev/null; then
    echo "$1: the program did not exit within $bound s" >&2
    return 1
  fi
  local status=0
  wait "$pid" || status=$?
  pid=''
  echo "$1: exit status $status"
  [ "$status" -eq 0 ]
}

# Waits up to bound seconds until the window named $1 is shown and has the keyboard focus
# ($2 = 1), or is gone and the main window has the focus again ($2 = 0). A search that races with
# a window being destroyed fails with an X error on stderr; it is repeated.
wait_window() {
  local found active
  for _ in $(seq $((bound * 20))); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2> "$work/search.err" || true)
    active=$(xdotool getactivewindow 2> /dev/null || true)
    if [ ! -s "$work/search.err" ]; then
      [ "$2" = 1 ] && [ -n "$found" ] && [ "$active" = "$found" ] && return 0
      [ "$2" = 0 ] && [ -z "$found" ] && [ "$active" = "$window" ] && return 0
    fi
    sleep 0.05
  done
  echo "window \"$1\" not $([ "$2" = 1 ] && echo shown || echo closed) within $bound s" >&2
  return 1
}

# Fails unless window $1 carries the program's icon, at the small size title bars show.
has_icon() {
  xprop -id "$1" _NET_WM_ICON | grep "Icon (16 x 16)" > /dev/null || {
    echo "window $1 has no 16 x 16 icon" >&2
    return 1
  }
}

end_session() {
  [ -z "$pid" ] || kill "$pid" 2> /dev/null || true
  [ -z "$wm" ] || kill "$wm" 2> /dev/null || true
  rm -rf "$work"
}

# The hash of rectangles of the program's window, each "X Y W H"; the whole window when none.
# The sourcing script sets probe (the windowprobe tool) and window.
window_hash() {
  [ $# -gt 0 ] || set -- 0 0 10000 10000
  "$probe" hash "$window" "$@"
}

# Waits until rectangle $3 ("X Y W H"; empty: the whole window) differs from hash $2 and then
# holds still from one look to the next, looking every $1 seconds; prints its hash. After bound
# seconds it says that step $4 had no effect and fails.
settled_change() {
  local interval=$1 before=$2 rect=$3 what=$4 now previous=$2 looks
  looks=$(awk -v b="$bound" -v i="$interval" 'BEGIN { print int(b / i) }')
  for _ in $(seq "$looks"); do
    sleep "$interval"
    # shellcheck disable=SC2086 # the rectangle is four separate numbers
    now=$(window_hash $rect)
    if [ "$now" != "$before" ] && [ "$now" = "$previous" ]; then
      echo "$now"
      return 0
    fi
    previous=$now
  done
  echo "$what: no effect within $bound s" >&2
  return 1
}
