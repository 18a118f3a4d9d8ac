#!/usr/bin/env bash
# A private virtual X server (Xvfb) on a display that the server picks itself and reports
# (-displayfd), so that servers started at the same moment never race for one display number.
# Every X server of the tests and scripts starts here.
#
# Run:    scripts/xvfb.sh [XVFB_OPTION ...] -- COMMAND [ARG ...]
#   runs COMMAND with DISPLAY and XAUTHORITY set to the new server and TOMO_XVFB_PID to its
#   process id, and exits with COMMAND's status; the server ends with it, also on a signal.
# Source: start_xvfb [XVFB_OPTION ...] starts a server and exports DISPLAY and XAUTHORITY;
#   stop_xvfb ends it (the sourcing script calls it from its own exit trap). xvfb_pid is the
#   server's process id.
# The screen is 1280x1024x24 unless the options name one; -dpi N and other options pass through.
# The server is answering when start_xvfb returns; it fails after 30 s otherwise.

xvfb_pid='' xvfb_dir=''

start_xvfb() {
  local options=("$@") display='' fd
  case " ${options[*]} " in *" -screen "*) ;; *) options=(-screen 0 1280x1024x24 "${options[@]}") ;; esac
  xvfb_dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")
  # An access cookie, as xvfb-run sets: only clients given XAUTHORITY may connect. The server
  # takes every cookie in its file whatever display the entry names.
  local cookie
  cookie=$(mcookie)
  : > "$xvfb_dir/server"
  : > "$xvfb_dir/client"
  xauth -q -f "$xvfb_dir/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
  # The server writes its display number to the pipe once it accepts connections. It does not
  # reset when its last client leaves: a client that connects during a reset is turned away.
  exec {fd}< <(exec Xvfb -displayfd 1 -nolisten tcp -noreset -auth "$xvfb_dir/server" \
    "${options[@]}" 2> "$xvfb_dir/log")
  xvfb_pid=$!
  read -r -t 30 -u "$fd" display || true
  exec {fd}<&-
  if [ -z "$display" ]; then
    echo "xvfb.sh: Xvfb reported no display within 30 s: $(tail -n 5 "$xvfb_dir/log")" >&2
    stop_xvfb
    return 1
  fi
  export DISPLAY=":$display" XAUTHORITY="$xvfb_dir/client"
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
  for _ in $(seq 300); do
    xdpyinfo > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "xvfb.sh: the X server on $DISPLAY does not answer" >&2
  stop_xvfb
  return 1
}

# Ends the server (if it still runs), waits until it is gone and removes its files.
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2> /dev/null || true
    # The server is not this shell's child once the process substitution has ended; wait by pid.
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2> /dev/null || break
      sleep 0.05
    done
    kill -9 "$xvfb_pid" 2> /dev/null || true
    xvfb_pid=''
  fi
  [ -z "$xvfb_dir" ] || rm -rf "$xvfb_dir"
  xvfb_dir=''
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  options=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  if [ $# -lt 2 ]; then
    echo "usage: scripts/xvfb.sh [XVFB_OPTION ...] -- COMMAND [ARG ...]" >&2
    exit 2
  fi
  shift
  child=''
  # A signal ends the command and whatever it started (its own process group), then the server.
  end() {
    [ -z "$child" ] || { kill -"$1" -- "-$child" 2> /dev/null && wait "$child"; } || true
    exit $((128 + $(kill -l "$1")))
  }
  trap stop_xvfb EXIT
  trap 'end HUP' HUP
  trap 'end INT' INT
  trap 'end TERM' TERM
  start_xvfb "${options[@]}"
  export TOMO_XVFB_PID=$xvfb_pid
  set -m
  "$@" &
  child=$!
  set +m
  status=0
  wait "$child" || status=$?
  kill -0 "$xvfb_pid" 2> /dev/null ||
    echo "xvfb.sh: the X server on $DISPLAY ended before the command: $(tail -n 5 "$xvfb_dir/log")" >&2
  exit "$status"
fi
