#!/usr/bin/env bash
# Without a display the program says so in one line, naming xvfb-run, and exits with status 1.
# Usage: nodisplay_test.sh PROGRAM
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
echo "status $status: $output"
[ "$status" -eq 1 ] || exit 1
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || exit 1
case "$output" in *"xvfb-run"*) ;; *) exit 1 ;; esac
