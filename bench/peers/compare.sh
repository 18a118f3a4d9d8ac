#!/usr/bin/env bash
# Compares our program with its peers side by side on this machine and prints one table: our
# model steps against scikit-image's radon/iradon and ctsim's phm2pj/pjrec, and launch time and
# peak memory of our window program against an empty Qt 6 window and ctsim's GUI.
# Installs what is missing from Debian's packages, builds the release preset and an empty Qt
# window, then measures everything in alternating rounds on one virtual X server (scripts/xvfb.sh).
# Usage: bench/peers/compare.sh [ROUNDS]   (default 7 rounds, about a minute and a half)
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=${1:-7}

scripts/install-packages.sh \
  cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev qt6-base-dev qt6-svg-dev \
  fonts-dejavu-core python3 python3-numpy python3-skimage ctsim xvfb xauth x11-utils xdotool time procps

cmake --preset release
cmake --build --preset release
cmake -S bench/peers/emptywindow -B build/peers/emptywindow -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/peers/emptywindow

out=build/peers/compare
rm -rf "$out"
mkdir -p "$out"
scripts/xvfb.sh -screen 0 1280x1024x24 -- \
  bench/peers/rounds.sh "$out" "$rounds" build/release/bench/model_bench \
  build/peers/emptywindow/emptywindow build/release/app/tomography build/release/bench/window_bench
echo
/usr/bin/python3 bench/peers/table.py "$out"
echo "Samples and the programs' output: $out/"
