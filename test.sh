#!/usr/bin/env bash
# Installs what the build and the tests need, then configures, builds and runs every test.
# TOMO_PRESET picks the CMake preset (default: release; CI uses "ci", where warnings are errors).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh build lab run test session desktops screenreader

preset="${TOMO_PRESET:-release}"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
