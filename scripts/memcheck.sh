#!/usr/bin/env bash
# valgrind's memcheck over a run of the real program: start, overlay, reconstruction, About,
# exit by the menu (see tests/reliability/memcheck_test.sh). Takes about a minute.
# Usage: scripts/memcheck.sh [BUILD_DIR]   (default build/release, configured if it is not; CI
#   uses build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
scripts/install-packages.sh memcheck session
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
build=$(realpath "$build")
cmake --build "$build" --target tomography windowprobe
scripts/xvfb.sh -screen 0 1280x1024x24 -- dbus-run-session -- \
  tests/reliability/memcheck_test.sh "$build/app/tomography" "$build/tests/tools/windowprobe" \
  "$PWD/tests/reliability/memcheck.supp"
