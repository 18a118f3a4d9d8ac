#!/usr/bin/env bash
# The program as a screen reader meets it: on a D-Bus session with the accessibility bus, as a
# desktop session has, the screen reader announces itself (org.a11y.Status ScreenReaderEnabled,
# what Orca sets when it starts), then the program starts under a window manager and an AT-SPI
# client (atspi_client.py) reads and drives it.
# Usage (under an X server and a D-Bus session, e.g.
#   scripts/xvfb.sh -- dbus-run-session -- atspi_test.sh PROGRAM):
set -euo pipefail
program=$1
bound=20
work=$(mktemp -d)
source "$(dirname "$0")/../tools/session.sh"
trap end_session EXIT
start_session

announce_screen_reader

start_program atspi
/usr/bin/python3 "$(dirname "$0")/atspi_client.py" "$pid"
