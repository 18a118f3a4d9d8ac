#!/usr/bin/env bash
# Starts the program: installs what is missing on Debian 12 (build tools, Qt 6, its X11 platform
# plugin, a face with Cyrillic letters), builds a release build of the program alone in
# build/run, and runs it. It needs a display; without one it says how to use a virtual one.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the window on (DISPLAY is not set); run it on a virtual X server with: xvfb-run -a ./run.sh" >&2
  exit 1
fi

scripts/install-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libxcb1-dev \
  qt6-qpa-plugins fonts-paratype fonts-dejavu-core qt6-translations-l10n libfftw3-dev libpng-dev libtbb-dev
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTOMO_BUILD_TESTS=OFF -DTOMO_BUILD_BENCH=OFF >/dev/null
cmake --build build/run --target tomography
exec build/run/app/tomography
