#!/usr/bin/env bash
# The X server helper (scripts/xvfb.sh): sessions started all at once each come up on a display of
# their own, answering, with the screen and resolution asked for; each server ends with its
# command, whose exit status passes through; a signal to the helper ends the command, whatever it
# started and the server; only the helper's own clients may connect; the server keeps its state
# when its last client leaves.
# Usage: xvfb_test.sh HELPER [SESSIONS]
set -euo pipefail
helper=$1 sessions=${2:-8}
work=$(mktemp -d)
helper_pid=''
trap '[ -z "$helper_pid" ] || kill "$helper_pid" 2> /dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Each session: reports its display and server, checks that the server answers at 144 dpi on the
# default screen and refuses a client without the cookie, then holds until every session is up,
# so that all servers run at the same time.
session() {
  local n=$1
  "$helper" -dpi 144 -- bash -c '
    info=$(xdpyinfo)
    case "$info" in *"dimensions:    1280x1024 pixels"*"resolution:    144x144 dots"*) ;;
      *) echo "unexpected screen: $info" >&2; exit 1 ;; esac
    if XAUTHORITY=/dev/null xdpyinfo > /dev/null 2>&1; then
      echo "a client without the cookie was let in" >&2; exit 1
    fi
    # A server that resets when its last client leaves turns away clients during the reset, and
    # forgets what the clients set on the root window.
    xprop -root -f TOMO_MARK 8s -set TOMO_MARK kept
    if [ "$(xprop -root TOMO_MARK)" != "TOMO_MARK(STRING) = \"kept\"" ]; then
      echo "the server reset when its last client left" >&2; exit 1
    fi
    echo "$DISPLAY $TOMO_XVFB_PID" > "$1/up.$2"
    for _ in $(seq 600); do
      [ "$(ls "$1"/up.* | wc -l)" -lt "$3" ] || exit 0
      sleep 0.05
    done
    echo "not every session came up" >&2; exit 1
  ' session "$work" "$n" "$sessions" > "$work/out.$n" 2>&1
}

pids=()
for n in $(seq "$sessions"); do
  session "$n" &
  pids+=($!)
done
for n in $(seq "$sessions"); do
  wait "${pids[n - 1]}" || fail "session $n: $(cat "$work/out.$n")"
done
displays=$(cut -d' ' -f1 "$work"/up.* | sort)
echo "$sessions sessions started at once came up on:" $displays
[ "$(echo "$displays" | sort -u | wc -l)" -eq "$sessions" ] || fail "a display was shared"
for up in "$work"/up.*; do
  read -r display server < "$up"
  ! kill -0 "$server" 2> /dev/null || fail "the server of $display still runs"
  [ ! -e "/tmp/.X${display#:}-lock" ] || [ "$(tr -d ' ' < "/tmp/.X${display#:}-lock")" != "$server" ] ||
    fail "the lock of $display is left behind"
done
echo "every server ended with its session and left no lock behind"

status=0
"$helper" -- bash -c 'exit 7' || status=$?
[ "$status" -eq 7 ] || fail "exit status $status instead of 7"
echo "the command's exit status passes through"

# A signal to the helper: the command, a process it started and the server all end.
"$helper" -screen 0 640x480x24 -- bash -c '
  sleep 300 &
  echo "$TOMO_XVFB_PID $! $(xdpyinfo | grep -o "640x480 pixels")" > "$1/signalled"
  wait' session "$work" &
helper_pid=$!
for _ in $(seq 200); do
  [ ! -s "$work/signalled" ] || break
  sleep 0.05
done
read -r server sleeper screen < "$work/signalled" || fail "the signalled session did not start"
[ "$screen" = "640x480 pixels" ] || fail "the screen asked for was not given"
kill -TERM "$helper_pid"
status=0
wait "$helper_pid" || status=$?
helper_pid=''
[ "$status" -eq 143 ] || fail "status $status after SIGTERM instead of 143"
for _ in $(seq 100); do
  kill -0 "$server" 2> /dev/null || kill -0 "$sleeper" 2> /dev/null || break
  sleep 0.05
done
! kill -0 "$server" 2> /dev/null || fail "the server outlived a signal to the helper"
! kill -0 "$sleeper" 2> /dev/null || fail "the command's own process outlived a signal to the helper"
echo "a signal to the helper ends the command, what it started and the server"
