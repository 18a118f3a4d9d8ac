#!/usr/bin/env bash
# The full soak of the real program (CI runs a short one through ctest): CYCLES rounds of angles,
# modes, reconstructions, pointer moves and the About window on a virtual X server; fails on a
# step without effect, on any stderr output, on memory growth of 1 MiB after the warm-up, or on
# final pictures unlike a fresh run's. See tests/reliability/soak_test.sh.
# Usage: scripts/soak.sh [BUILD_DIR [CYCLES]]
#   (default build/release, configured if it is not, and 400 cycles)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cycles=${2:-400}
scripts/install-packages.sh session
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target tomography windowprobe screencheck windowrules
scripts/xvfb.sh -screen 0 1280x1024x24 -- dbus-run-session -- \
  tests/reliability/soak_test.sh "$build/app/tomography" "$build/tests/tools/windowprobe" \
  "$build/tests/tools/screencheck" "$build/tests/tools/windowrules" "$cycles"
