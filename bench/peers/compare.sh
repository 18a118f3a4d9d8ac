#!/usr/bin/env bash
# Compares our program with its peers side by side on this machine and prints one table: our
# model steps against scikit-image's radon/iradon and ctsim's phm2pj/pjrec, and launch time and
# peak memory of our window program against an empty Qt 6 window and ctsim's GUI.
# Installs what is missing from Debian's packages, builds the release preset and an empty Qt
# window, then measures everything in alternating rounds on virtual X servers (scripts/xvfb.sh):
# the window programs start in a desktop-like session (a D-Bus session bus and openbox), which
# the goals are judged in, and on a bare X server for reference.
# Usage: bench/peers/compare.sh [ROUNDS]   (default 15 rounds, about six minutes; the launch goal
# is judged on at least 15)
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-15}

scripts/install-packages.sh build lab run test session peers

cmake --preset release
cmake --build --preset release
cmake -S bench/peers/emptywindow -B build/peers/emptywindow -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/peers/emptywindow

out=build/peers/compare
rm -rf "$out"
mkdir -p "$out"
scripts/xvfb.sh -screen 0 1280x1024x24 -- \
  bench/peers/rounds.sh "$out" "$rounds" build/release/bench/model_bench build/release/bench/mapwatch \
  build/peers/emptywindow/emptywindow build/release/app/tomography build/release/bench/window_bench
echo
/usr/bin/python3 bench/peers/table.py "$out"
echo "Samples and the programs' output: $out/"
