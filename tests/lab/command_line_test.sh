#!/usr/bin/env bash
# tomography-lab's command line: each bad input ends with exit status 2, one line on stderr and
# no file written; good input writes its file. Usage: command_line_test.sh TOMOGRAPHY_LAB
set -uo pipefail
lab=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

printf '1,2\n3\n' >ragged.csv
printf 'P6\n' >notpng.png
/usr/bin/python3 -c "from PIL import Image; Image.new('RGB', (8, 8), (255, 0, 0)).save('colour.png')"
/usr/bin/python3 -c "import numpy as np; np.save('small.npy', np.zeros((8, 10))); np.save('sino.npy', np.zeros((32, 10)))"
mkdir -p inputs && mv ragged.csv notpng.png colour.png small.npy sino.npy inputs/

# No display: the command line needs none, and the window (no arguments) says so in one line.
unset DISPLAY WAYLAND_DISPLAY

# expected status | arguments (out.npy is never to appear on error)
cases=(
  "1|"
  "2|draw --object disc --size 64 --out out.npy"
  "2|phantom --object cube --size 64 --out out.npy"
  "2|phantom --object disc --size 15 --out out.npy"
  "2|phantom --object disc --size 2049 --out out.npy"
  "2|phantom --object disc --size 64x --out out.npy"
  "2|phantom --object disc --out out.npy"
  "2|phantom --object disc --size 64"
  "2|phantom --object disc --size 64 --out out.tiff"
  "2|phantom --object disc --size 64 --out nofolder/out.npy"
  "2|phantom --object disc --size 64 --size 32 --out out.npy"
  "2|phantom --object disc --size 64 --views 10 --out out.npy"
  "2|phantom --object inputs/colour.png --size 64 --out out.npy"
  "2|phantom --object inputs/notpng.png --size 64 --out out.npy"
  "2|phantom --object inputs/missing.png --size 64 --out out.npy"
  "2|sinogram --object disc --size 64 --views 0 --out out.npy"
  "2|sinogram --object disc --size 64 --views 1441 --out out.npy"
  "2|reconstruct --object disc --size 64 --views 10 --out out.npy"
  "2|reconstruct --object disc --size 64 --views 10 --method art --out out.npy"
  "2|reconstruct --object disc --size 64 --views 10 --method fbp --filter hanning --out out.npy"
  "2|reconstruct --object disc --size 64 --views 10 --method bp --filter hann --out out.npy"
  "2|reconstruct --object disc --size 64 --views 10 --method fbp --iterations 3 --out out.npy"
  "2|reconstruct --object disc --size 64 --views 10 --method sart --iterations 0 --out out.npy"
  "2|reconstruct --object disc --size 64 --views 10 --method fbp --threads 0 --out out.npy"
  "2|reconstruct --method fbp --out out.npy"
  "2|reconstruct --sinogram inputs/sino.npy --object disc --method fbp --out out.npy"
  "2|reconstruct --sinogram inputs/small.npy --method fbp --out out.npy"
  "2|reconstruct --sinogram inputs/ragged.csv --method fbp --out out.npy"
  "2|reconstruct --sinogram inputs/sino.npy --size 64 --method fbp --out out.npy"
  "2|reconstruct --sinogram inputs/sino.npy --views 11 --method fbp --out out.npy"
  "2|reconstruct --sinogram inputs/sino.npy --method fbp --metrics --out out.npy"
  "2|reconstruct --sinogram inputs/missing.npy --method fbp --out out.npy"
  "0|--help"
  "0|--version"
  "0|phantom --object shepp-logan --size 64 --out out.npy"
  "0|sinogram --object bumps --size 64 --views 30 --threads 1 --out out.csv"
  "0|reconstruct --object disc --size 64 --views 30 --method sart --iterations 2 --out out.png"
  "0|reconstruct --sinogram inputs/sino.npy --size 32 --views 10 --method fbp --filter hann --out out.npy"
)
for case in "${cases[@]}"; do
  want=${case%%|*}
  read -r -a args <<<"${case#*|}"
  rm -f out.*
  "$lab" "${args[@]}" >stdout 2>stderr
  status=$?
  lines=$(wc -l <stderr)
  outputs=$(find . -maxdepth 1 -name 'out.*' | wc -l)
  leftovers=$(find . -name '*.??????' | wc -l)
  ok=1
  if [ "$want" = 1 ]; then
    [ "$status" = 1 ] && [ "$lines" = 1 ] && [ "$outputs" = 0 ] || ok=0
    grep -q "^tomography-lab: cannot open the window: could not connect to display .*--help" stderr || ok=0
  elif [ "$want" = 2 ]; then
    [ "$status" = 2 ] && [ "$lines" -ge 1 ] && { [ -z "${args[*]}" ] || [ "$lines" = 1 ]; } &&
      [ "$outputs" = 0 ] || ok=0
    grep -q '^tomography-lab: \|^Usage:' stderr || ok=0
  else
    [ "$status" = 0 ] && [ ! -s stderr ] && [ "$leftovers" = 0 ] || ok=0
    case "${args[0]}" in --*) [ -s stdout ] || ok=0 ;; *) [ "$outputs" = 1 ] || ok=0 ;; esac
  fi
  if [ "$ok" = 1 ]; then
    echo "ok    [$status] ${args[*]}"
  else
    echo "FAIL  [$status, wanted $want; $lines lines on stderr; $outputs outputs] ${args[*]}: $(head -c 300 stderr)"
    failures=$((failures + 1))
  fi
done

# The command line loads no Qt library (the window's libraries are the window program's alone),
# so that a run from file to file does not pay for loading them.
check() {  # status of the checks, what they check, what went wrong
  if [ "$1" = 0 ]; then
    echo "ok    $2"
  else
    echo "FAIL  $2: $3"
    failures=$((failures + 1))
  fi
}
LD_DEBUG=files "$lab" phantom --object disc --size 16 --out out.npy 2>loaded >/dev/null
qt=$(grep -o 'libQt6[A-Za-z]*' loaded | sort -u | tr '\n' ' ')
[ -s loaded ] && [ -z "$qt" ]
check $? "the command line loads no Qt library" "it loads $qt"
# Without its window program beside it, the window fails in one line, naming what is missing.
mkdir alone && cp "$lab" alone/
alone/"$(basename "$lab")" >stdout 2>stderr
status=$?
[ "$status" = 1 ] && [ "$(wc -l <stderr)" = 1 ] &&
  grep -q '^tomography-lab: cannot open the window: cannot run .*tomography-lab-window: ' stderr
check $? "no window program: one line, status 1" "[$status] $(head -c 300 stderr)"
exit $((failures > 0))
