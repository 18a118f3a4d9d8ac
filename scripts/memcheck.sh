#!/usr/bin/env bash
# valgrind's memcheck over a run of the real program: start, overlay, reconstruction, About,
# exit by the menu (see tests/reliability/memcheck.sh). Takes about a minute.
# Usage: scripts/memcheck.sh BUILD_DIR   (a configured and built build folder; CI uses build/ci)
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
scripts/install-packages.sh memcheck session
cmake --build "$build" --target tomography windowprobe
scripts/xvfb.sh -screen 0 1280x1024x24 -- dbus-run-session -- \
  tests/reliability/memcheck.sh "$build/app/tomography" "$build/tests/tools/windowprobe" \
  "$PWD/tests/reliability/memcheck.supp"
