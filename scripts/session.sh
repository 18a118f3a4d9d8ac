# Shared by the scripts and tests that drive the real program on an X server (sourced, not run):
# a desktop-like session with a window manager, starting the program, and waiting for its steps.
#
#   session_begin BOUND [--probe WINDOWPROBE] [--screen-reader] [--wm WM]
#
# begins a session: a scratch folder, session_work; its end when the script exits (the program
# and the window manager stopped, the commands given to session_on_end run, the folder removed);
# a window manager, openbox or WM (xfwm4, mutter, kwin_x11, icewm); with --screen-reader, on the script's D-Bus session, the announcement that a screen
# reader runs. BOUND is the seconds a step may take; WINDOWPROBE the tool window_hash runs.
# start_program then starts the program and sets session_pid and session_window.
session_caption="Реконструкция конволюционным методом"
# xdotool matches the Cyrillic window names only in a UTF-8 locale.
export LC_ALL=C.UTF-8
session_pid='' session_window='' session_work='' session_wm='' session_bound=10 session_probe=''
session_end_commands=()

session_begin() {
  session_bound=$1
  shift
  local reader=no manager=openbox
  while [ $# -gt 0 ]; do
    case $1 in
      --probe) session_probe=$2 && shift ;;
      --screen-reader) reader=yes ;;
      --wm) manager=$2 && shift ;;
      *) echo "session_begin: unknown option $1" >&2 && return 1 ;;
    esac
    shift
  done
  session_work=$(mktemp -d)
  trap end_session EXIT
  start_session "$manager"
  [ "$reader" = no ] || announce_screen_reader
}

# Adds a command that the session's end runs, before its folder goes.
session_on_end() { session_end_commands+=("$1"); }

# A private runtime folder, as a desktop session has (else Qt warns on stderr), and a window
# manager: openbox, or the one $1 names of those the desktop tests run under (xfwm4, mutter,
# kwin_x11, icewm), each as its desktop runs it on X11. A window mapped while the window manager
# starts may be left unmanaged: wait until it runs.
# (session_begin does this; lower down, a script that runs several sessions in turn calls
# start_session and end_session itself, with session_work set.)
start_session() {
  local manager=${1:-openbox}
  export XDG_RUNTIME_DIR=$session_work/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  case $manager in
    openbox | icewm) "$manager" ;;
    xfwm4) xfwm4 --compositor=off ;;
    mutter) mutter --x11 --replace --sm-disable ;;
    kwin_x11) kwin_x11 --replace ;;
    *) echo "no such window manager: $manager" ;;
  esac > "$session_work/wm.log" 2>&1 &
  session_wm=$!
  for _ in $(seq 300); do
    case "$(xprop -root _NET_SUPPORTING_WM_CHECK)" in *"window id"*) manages_windows && return 0 || return 1 ;; esac
    sleep 0.1
  done
  echo "$manager did not start:" "$(cat "$session_work/wm.log");" \
    "the X server on $DISPLAY $(xdpyinfo > /dev/null 2>&1 && echo answers || echo does not answer)" >&2
  return 1
}

# A window manager announces itself before it has finished starting: xfwm4 takes a window that
# maps in the next moments into its list but leaves it without the focus (seen about once in 25
# starts on a busy machine). A probe window that the window manager has taken into its list and
# let go again shows that it handles new windows.
manages_windows() {
  local probe id=''
  xmessage -title session-probe -timeout 30 probe > /dev/null 2>&1 &
  probe=$!
  disown "$probe"
  for _ in $(seq 200); do
    [ -n "$id" ] || id=$(xdotool search --name '^session-probe$' 2> /dev/null | head -n 1)
    [ -n "$id" ] && listed "$id" && break
    sleep 0.05
  done
  kill "$probe" 2> /dev/null || true
  for _ in $(seq 200); do
    [ -n "$id" ] && ! listed "$id" && return 0
    sleep 0.05
  done
  echo "the window manager does not manage a probe window within 10 s" >&2
  return 1
}

# Whether window $1 is in the window manager's list of the windows it manages.
listed() {
  xprop -root _NET_CLIENT_LIST | grep -qw "$(printf '0x%x' "$1")"
}

# Starts the accessibility bus (D-Bus activation of at-spi-bus-launcher) and says that a screen
# reader runs, as Orca does when it starts; Qt reads this when it starts and then offers its
# accessible tree. Needs a D-Bus session (dbus-run-session).
announce_screen_reader() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true > /dev/null
}

# Prints "X Y", the centre of each item of the menu bar of the program in its window, one a
# line, as the items' accessibles give them (--screen-reader).
menu_items() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/tools/menuitems.py" "$session_pid"
}

# Starts PROGRAM with its arguments and its stderr in $session_work/NAME.err; sets session_pid,
# and session_window to its main window.
start_program() {
  local name=$1
  shift
  "$@" 2> "$session_work/$name.err" &
  session_pid=$!
  session_window=$(timeout $((session_bound + 20)) xdotool search --sync --onlyvisible \
    --name "^$session_caption\$" | head -n 1) || true
  [ -n "$session_window" ] || {
    echo "$name: no window within $((session_bound + 20)) s" >&2
    return 1
  }
}

# Waits up to the bound for the program to end; fails unless its exit status is 0.
wait_exit() {
  if ! timeout "$session_bound" tail --pid="$session_pid" -f /dev/null; then
    echo "$1: the program did not exit within $session_bound s" >&2
    return 1
  fi
  local status=0
  wait "$session_pid" || status=$?
  session_pid=''
  echo "$1: exit status $status"
  [ "$status" -eq 0 ]
}

# Waits up to the bound until the window named $1 is shown and has the keyboard focus
# ($2 = 1), or is gone and the main window has the focus again ($2 = 0). A search that races with
# a window being destroyed fails with an X error on stderr; it is repeated.
wait_window() {
  local found active
  for _ in $(seq $((session_bound * 20))); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2> "$session_work/search.err" || true)
    active=$(xdotool getactivewindow 2> /dev/null || true)
    if [ ! -s "$session_work/search.err" ]; then
      [ "$2" = 1 ] && [ -n "$found" ] && [ "$active" = "$found" ] && return 0
      [ "$2" = 0 ] && [ -z "$found" ] && [ "$active" = "$session_window" ] && return 0
    fi
    sleep 0.05
  done
  echo "window \"$1\" not $([ "$2" = 1 ] && echo shown || echo closed) within $session_bound s" >&2
  return 1
}

# Fails unless window $1 carries the program's icon, at the small size title bars show.
has_icon() {
  xprop -id "$1" _NET_WM_ICON | grep "Icon (16 x 16)" > /dev/null || {
    echo "window $1 has no 16 x 16 icon" >&2
    return 1
  }
}

# The frame the window manager has put around the program's window: its extents
# "LEFT RIGHT TOP BOTTOM" (_NET_FRAME_EXTENTS). A window manager sets them some moments after it
# has taken the window in: waits up to the bound for them, then says so and fails.
frame_extents() {
  local extents
  for _ in $(seq $((session_bound * 10))); do
    extents=$(xprop -id "$session_window" _NET_FRAME_EXTENTS 2> /dev/null) || extents=''
    case $extents in *=*) echo "${extents#*= }" | tr -d , && return 0 ;; esac
    sleep 0.1
  done
  echo "the window manager did not frame window $session_window within $session_bound s" >&2
  return 1
}

# The program window's client area on the screen, inside the frame: "X Y W H".
client_area() {
  xwininfo -id "$session_window" | sed -n 's/^ *Absolute upper-left [XY]: *\([0-9-]*\)$/\1/p;
    s/^ *Width: *\([0-9]*\)$/\1/p; s/^ *Height: *\([0-9]*\)$/\1/p' | paste -sd ' '
}

end_session() {
  local command
  [ -z "$session_pid" ] || kill "$session_pid" 2> /dev/null || true
  [ -z "$session_wm" ] || kill "$session_wm" 2> /dev/null || true
  session_pid='' session_wm=''
  for command in "${session_end_commands[@]}"; do eval "$command" || true; done
  [ -z "$session_work" ] || rm -rf "$session_work"
}

# Waits up to the bound until the program has handled the input sent to it so far (keys, pointer),
# asking through its window $1, the main window when none: two pings, which the window answers in
# turn (windowprobe ping tells why two). Fails when an answer does not come or the window is gone.
input_handled() {
  "$session_probe" ping "${1:-$session_window}" 2 "$session_bound"
}

# The hash of rectangles of the program's window, each "X Y W H"; the whole window when none.
window_hash() {
  [ $# -gt 0 ] || set -- 0 0 10000 10000
  "$session_probe" hash "$session_window" "$@"
}

# Waits until the window holds still from one look to the next, looking every $1 seconds; prints
# its hash. After the bound it says that $2 did not settle and fails.
settled() {
  local interval=$1 what=$2 now previous='' looks
  looks=$(awk -v b="$session_bound" -v i="$interval" 'BEGIN { print int(b / i) }')
  for _ in $(seq "$looks"); do
    now=$(window_hash)
    [ "$now" = "$previous" ] && echo "$now" && return 0
    previous=$now
    sleep "$interval"
  done
  echo "$what: not settled within $session_bound s" >&2
  return 1
}

# Waits until rectangle $3 ("X Y W H"; empty: the whole window) differs from hash $2 and then
# holds still from one look to the next, looking every $1 seconds; prints its hash. After the
# bound it says that step $4 had no effect and fails.
settled_change() {
  local interval=$1 before=$2 rect=$3 what=$4 now previous=$2 looks
  looks=$(awk -v b="$session_bound" -v i="$interval" 'BEGIN { print int(b / i) }')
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
  echo "$what: no effect within $session_bound s" >&2
  return 1
}
