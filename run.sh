#!/usr/bin/env bash
# Starts the program: installs what is missing on Debian 12 (build tools, Qt 6, its X11 platform
# plugin, a face with Cyrillic letters), builds a release build of the program alone in
# build/run with all of the machine's cores, and runs it with the given arguments. It needs a
# display; without one it says how to use a virtual one.
# A later start asks dpkg nothing while neither the package lists nor dpkg's database have
# changed, and configures again only when this script has; the build itself reconfigures when
# the CMake files change.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the window on (DISPLAY is not set); run it on a virtual X server with: xvfb-run -a ./run.sh" >&2
  exit 1
fi

build=build/run
mkdir -p "$build"
scripts/install-packages.sh --stamp "$build/packages.stamp" build run
if ! [ -f "$build/build.ninja" ] || [ run.sh -nt "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTOMO_BUILD_LAB=OFF > /dev/null
fi
# Ninja itself rather than through "cmake --build", which costs a start of CMake on every run.
ninja -C "$build" -j "$(nproc)" tomography
exec "$build/app/tomography" "$@"
