#!/usr/bin/env bash
# The program's command line, without a display: --help and --version print to stdout and exit
# with 0; an unknown option, a missing value or an argument gets one line on stderr and status 2;
# Qt's options are left for Qt, which then starts (and without a display ends with status 1), and
# takes them: a platform named with -platform or --platform overrides QT_QPA_PLATFORM, and an
# unknown one is Qt's complaint.
# Usage: commandline_test.sh PROGRAM VERSION
set -uo pipefail
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
program=$1
version=$2
failures=0
# Arguments, QT_QPA_PLATFORM, exit status, stdout (a pattern), stderr (a pattern).
while IFS='|' read -r args platform status out err; do
  read -r -a argv <<< "$args"
  got_out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$program" "${argv[@]}" \
    2> "$errors")
  got=$?
  got_err=$(cat "$errors")
  if [ "$got" = "$status" ] && [[ "$got_out" == $out ]] && [[ "$got_err" == $err ]]; then
    echo "'$args': status $got"
  else
    echo "FAIL: '$args': status $got, stdout '$got_out', stderr '$got_err';" \
      "expected $status, '$out', '$err'" >&2
    failures=$((failures + 1))
  fi
done << END
--help||0|Usage: tomography \[OPTION...\]*-h, --help*-platform NAME*-reverse*-style STYLE*-display DISPLAY*|
-h||0|Usage: *|
--version||0|tomography $version|
-v||0|tomography $version|
--bogus||2||tomography: unknown option '--bogus' (tomography --help lists the options)
-x --help||2||*: unknown option '-x' *
picture.png||2||*: takes no arguments, got 'picture.png' *
-platform||2||*: option '-platform' needs a value *
-reverse||1||*: cannot open a window: no display (WAYLAND_DISPLAY is not set, DISPLAY is not set)*
-style=Fusion --reverse -name x||1||*: cannot open a window: no display*
-platform nosuch|offscreen|1||tomography: cannot start: *"nosuch"*
--platform nosuch|offscreen|1||tomography: cannot start: *"nosuch"*
END
[ "$failures" -eq 0 ]
