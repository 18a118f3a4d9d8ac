#!/usr/bin/env bash
# A long monkey run of the real program by hand (CI runs a two-minute one through ctest): random
# real X input for MINUTES minutes on a virtual X server with a window manager, checking after
# every step that the program runs, prints nothing, shows the pictures a fresh program shows in
# the same state and the read-out of the pointer's cell. See tests/reliability/monkey_test.sh.
# Usage: scripts/monkey.sh [BUILD_DIR [MINUTES [SEED]]]
#   (default build/release, configured if it is not, 20 minutes, a new seed; the seed is printed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
minutes=${2:-20}
seed=${3:-}
scripts/install-packages.sh session
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target tomography windowprobe screencheck picturecheck windowrules
scripts/xvfb.sh -screen 0 1280x1024x24 -- dbus-run-session -- \
  tests/reliability/monkey_test.sh "$build/app/tomography" "$build/tests/tools/windowprobe" \
  "$build/tests/tools/screencheck" "$build/tests/tools/picturecheck" \
  "$build/tests/tools/windowrules" $((minutes * 60)) $seed
