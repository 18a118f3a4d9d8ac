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

# Our window program: the executable target of app/, once it has one.
our_program=
target=
if [ -f app/CMakeLists.txt ]; then
  target=$(sed -n 's/^[[:space:]]*add_executable([[:space:]]*\([A-Za-z0-9_.+-]*\).*/\1/p' \
    app/CMakeLists.txt | head -n1)
fi
if [ -z "$target" ]; then
  echo "Skipping our program: app/CMakeLists.txt has no executable target yet" \
    "(its launch time and peak memory show as n/a)."
elif [ ! -x "build/release/app/$target" ]; then
  echo "Skipping our program: build/release/app/$target was not built" \
    "(its launch time and peak memory show as n/a)."
else
  our_program=build/release/app/$target
  echo "Our program: $our_program."
fi

# Our window's benchmarks, once the build has them.
window_bench=
[ ! -x build/release/bench/window_bench ] || window_bench=build/release/bench/window_bench

out=build/peers/compare
rm -rf "$out"
mkdir -p "$out"
scripts/xvfb.sh -screen 0 1280x1024x24 -- \
  bench/peers/rounds.sh "$out" "$rounds" build/release/bench/model_bench \
  build/peers/emptywindow/emptywindow "$our_program" "$window_bench"
echo
/usr/bin/python3 bench/peers/table.py "$out"
echo "Samples and the programs' output: $out/"
