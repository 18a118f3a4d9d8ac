#!/usr/bin/env bash
# The lab window on an X server with openbox, driven by real keyboard and pointer input as a
# student drives it: choose 6 views and filtered back-projection for reconstruction A, read the
# value under the pointer, export the picture as PNG; the value and the file must be what the
# command line computes and writes for the same settings. Widgets are found through AT-SPI.
# Usage (under an X server and a D-Bus session): realwindow_test.sh TOMOGRAPHY_LAB
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../../scripts/session.sh"
session_caption="Лаборатория реконструкции"
session_begin 30 --screen-reader
export HOME=$session_work/home XDG_CONFIG_HOME=$session_work/home/.config
mkdir -p "$HOME"
fail() { echo "FAIL: $*" >&2; exit 1; }
accessible() { /usr/bin/python3 "$here/labaccessible.py" "$session_pid" "$@"; }

start_program lab "$program"
xdotool windowactivate --sync "$session_window"

# Views: into A's field (the first named so), select all, type 6; then the method list below it.
read -r x y w h < <(accessible box "Число проекций")
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
xdotool key --delay 50 ctrl+a type --delay 50 6
xdotool key --delay 50 Tab Down
title="Реконструкция A: M = 6, свёртка и обратное проецирование, фильтр рамп"
accessible box "$title" > /dev/null || fail "reconstruction A did not become: $title"

# The picture is centred in its panel, enlarged by a whole factor (or reduced) to fit.
read -r x y w h < <(accessible box "$title")
n=256 row=100 col=150
read -r px py < <(python3 -c "
import math
x, y, w, h, n, r, c = $x, $y, $w, $h, $n, $row, $col
f = min(w, h) / n
f = math.floor(f) if f >= 1 else f
left, top = x + (w - n * f) / 2, y + (h - n * f) / 2
print(int(left + (c + 0.5) * f), int(top + (r + 0.5) * f))")
xdotool mousemove --sync "$px" "$py"
readout=$(accessible text "строка $row, столбец $col:") || fail "no read-out for row $row, column $col"
echo "read-out: $readout"

"$program" reconstruct --object shepp-logan --size $n --views 6 --method fbp --out "$session_work/cli.csv"
"$program" reconstruct --object shepp-logan --size $n --views 6 --method fbp --out "$session_work/cli.png"
python3 - "$session_work/cli.csv" "$readout" $row $col << 'PY' || fail "the read-out is not the command line's value"
import csv
import sys
rows = list(csv.reader(open(sys.argv[1])))
value = float(rows[int(sys.argv[3])][int(sys.argv[4])])
shown = float(sys.argv[2].rsplit(":", 1)[1].replace("−", "-"))
print(f"command line: {value:.6g}, window: {shown}")
sys.exit(0 if abs(shown - value) <= 5e-5 * max(1.0, abs(value)) else 1)
PY

# Export: a click gives the picture the focus, Ctrl+S opens the dialog, the name is typed.
xdotool click 1
xdotool key ctrl+s
dialog=$(timeout "$session_bound" xdotool search --sync --onlyvisible --name "^Экспорт: " | head -n 1) ||
  fail "no export dialog"
sleep 0.5
xdotool type --delay 20 "$session_work/window.png"
xdotool key Return
for _ in $(seq $((session_bound * 10))); do [ -s "$session_work/window.png" ] && break; sleep 0.1; done
[ -s "$session_work/window.png" ] || fail "nothing exported"
cmp "$session_work/window.png" "$session_work/cli.png" || fail "the exported PNG differs from the command line's"
echo "exported PNG is the command line's, byte for byte"
[ ! -s "$session_work/lab.err" ] || fail "the window wrote to stderr: $(cat "$session_work/lab.err")"
