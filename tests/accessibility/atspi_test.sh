#!/usr/bin/env bash
# The program as a screen reader meets it: on a D-Bus session with the accessibility bus, as a
# desktop session has, the screen reader announces itself (org.a11y.Status ScreenReaderEnabled,
# what Orca sets when it starts), then the program starts under a window manager and an AT-SPI
# client (atspi_client.py) reads and drives it.
# Usage (under an X server and a D-Bus session, e.g.
#   scripts/xvfb.sh -- dbus-run-session -- atspi_test.sh PROGRAM):
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/session.sh"
session_begin 20 --screen-reader

start_program atspi "$program"
/usr/bin/python3 "$(dirname "$0")/atspi_client.py" "$session_pid"
