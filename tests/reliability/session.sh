# Shared by the scripts that drive the real program on an X server (sourced, not run):
# a desktop-like session with a window manager, starting the program, and waiting for its exit.
# The sourcing script sets: program, work (a scratch folder), and bound (seconds a step may take).
caption="Реконструкция конволюционным методом"
pid='' wm=''

# A private runtime folder, as a desktop session has (else Qt warns on stderr), and openbox.
# A window mapped while the window manager starts may be left unmanaged: wait until it runs.
start_session() {
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  openbox > "$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 300); do
    case "$(xprop -root _NET_SUPPORTING_WM_CHECK)" in *"window id"*) return 0 ;; esac
    sleep 0.1
  done
  echo "openbox did not start:" "$(cat "$work/openbox.log")" >&2
  return 1
}

# Starts the program with its stderr in $work/$1.err and sets window to its main window.
start_program() {
  "$program" 2> "$work/$1.err" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1) || true
  [ -n "$window" ] || { echo "$1: no window within 30 s" >&2; return 1; }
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

end_session() {
  [ -z "$pid" ] || kill "$pid" 2> /dev/null || true
  [ -z "$wm" ] || kill "$wm" 2> /dev/null || true
  rm -rf "$work"
}
