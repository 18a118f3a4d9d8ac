#!/usr/bin/env bash
# Installs what the build and the tests need, then configures, builds and runs every test.
# TOMO_PRESET picks the CMake preset (default: release; CI uses "ci", where warnings are errors).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh \
  cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev \
  qt6-base-dev qt6-svg-dev libxcb1-dev qt6-qpa-plugins fonts-paratype fonts-dejavu-core xvfb xauth xdotool x11-utils \
  imagemagick openbox wmctrl desktop-file-utils appstream man-db qt6-translations-l10n \
  dbus at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng

preset="${TOMO_PRESET:-release}"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
