#!/usr/bin/env bash
# The lab window heard through Orca, worked by keyboard only along the course's main path
# (tests/accessibility/orca.sh tells how Orca runs and is heard): the window and its first
# focus; object, grid, views, method and filter chosen; the end of long work said with A's
# figures; the reconstruction's pictures and figures; the cell cursor's read-out; the pages. The
# figures and the value read out are the command line's for the same settings. Every check runs;
# the test fails if any failed.
# Usage (under an X server and a D-Bus session): orca_test.sh TOMOGRAPHY_LAB
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/../../scripts/session.sh"
source "$here/../accessibility/orca.sh"
session_caption="Лаборатория реконструкции"
# Orca answers slowly on a busy machine: seconds a check waits for what it expects.
session_bound=40
orca_begin

# What the command line computes for the settings chosen below: the figures and the array.
"$program" reconstruct --object disc --size 64 --views 12 --method fbp --filter shepp-logan \
  --metrics --out "$session_work/cli.csv" > "$session_work/cli.txt" || exit 1
# A decimal as the window writes it (the figures to 4 digits or 2 and 4 places, a cell to 5 digits)
# from the command line's value.
decimal() { python3 -c "import sys; print(f'{float(sys.argv[1]):.{sys.argv[2]}}')" "$@"; }
cell() { sed -n "$(($1 + 1))p" "$session_work/cli.csv" | cut -d, -f$(($2 + 1)); }
# Its dots escaped, to match as themselves.
literal() { sed 's/\./\\./g'; }
rmse=$(decimal "$(awk '$1 == "RMSE" { print $2 }' "$session_work/cli.txt")" 4g | literal)
psnr=$(decimal "$(awk '$1 == "PSNR" { print $2 }' "$session_work/cli.txt")" 2f | literal)
ssim=$(decimal "$(awk '$1 == "SSIM" { print $2 }' "$session_work/cli.txt")" 4f | literal)
read_out() { decimal "$(cell "$1" "$2")" 5g | literal; }

start_program lab "$program" || exit 1
orca_ready
hear_since "the window and its first focus" 0 "Лаборатория реконструкции рамка" \
  "Объект: выпадающий список.* Голова Шеппа–Логана"

# The settings, each list's new item said as it is chosen; the grid and the views typed.
hear "another object" Up "Однородный диск"
hear "the grid field" Tab "Сетка N: Размер сетки N 256 кнопка вращения"
xdotool key ctrl+a 6 4
hear "A's views slider" Tab "Реконструкция A панель" "Ползунок числа проекций бегунок 180"
hear "A's views field" Tab "Проекций M: Число проекций 180 кнопка вращения"
xdotool key ctrl+a 1 2
hear "A's method list" Tab "Метод: выпадающий список.* Обратное проецирование"
hear "filtered back-projection chosen" Down "Свёртка и обратное проецирование"
hear "A's filter list" Tab "Фильтр: выпадающий список.* Рамп \(Ram-Lak\)"
hear "the Shepp–Logan filter chosen" Down "Шепп–Логан"

# B made SART of 720 views and 50 iterations, work that lasts: its end is said once, with A's
# figures. The views go to 1 first and to 720 last, by the slider's Home and End: each step
# before the last is quick, and only the last work, one for one key, is waited for.
hear "B's views slider" Tab "Реконструкция B панель" "Ползунок числа проекций бегунок 180"
xdotool key Home Tab
hear "B's method list" Tab "Метод: выпадающий список.* Свёртка и обратное проецирование"
hear "SART chosen" Down "SART"
hear "B's iterations field" Tab "Итераций SART: Число итераций SART 1 кнопка вращения"
xdotool key ctrl+a 5 0 shift+Tab shift+Tab
hear "back to B's views slider" shift+Tab "Ползунок числа проекций бегунок 1\."
from=$(spoken)
xdotool key End
if hear_since "the end of the work, with A's figures" "$from" \
  "Вычисление закончено\. RMSE $rmse; PSNR $psnr дБ; SSIM $ssim"; then
  sleep 2
  [ "$(said "$from" | grep -c "Вычисление закончено")" = 1 ] ||
    orca_failed "the end of the work was not said once: $(said "$from" | tr '\n' ' ')"
fi

# On to the pages: the object, the sinogram and the reconstruction, each named and described, the
# reconstruction with its figures.
xdotool key Tab Tab Tab
hear "the tab bar" Tab "Картинки"
hear "the object's picture" Tab "Объект: Однородный диск, N = 64"
hear "the sinogram" Tab "Синограмма: Однородный диск, N = 64; проекций: 12"
settings="M = 12, свёртка и обратное проецирование, фильтр Шепп–Логан"
hear "reconstruction A and its figures" Tab "Реконструкция A: $settings" \
  "Реконструкция A: Однородный диск, N = 64; $settings; RMSE $rmse +PSNR $psnr дБ +SSIM $ssim"

# The cell cursor, from the top left corner to the centre of the disc, says where it is and the
# value there.
hear "one cell to the right" Right "строка 0, столбец 1: $(read_out 0 1)\."
hear "one cell down" Down "строка 1, столбец 1: $(read_out 1 1)\."
from=$(spoken)
xdotool key --repeat 31 --delay 30 Right
xdotool key --repeat 31 --delay 30 Down
hear_since "the cursor at the centre" "$from" "строка 32, столбец 32: $(read_out 32 32)\."

# The pages by Ctrl+1, 2, 3: each said; back on the first, the cell read before is not heard again.
hear "the comparison page" ctrl+2 "Сравнение"
hear "the steps page" ctrl+3 "По шагам"
from=$(spoken)
if hear "back to the pictures" ctrl+1 "Картинки"; then
  sleep 2
  [ "$(said "$from" | grep -c "строка 32")" = 0 ] ||
    orca_failed "the cell read before was heard again on the page's return: $(said "$from" | tr '\n' ' ')"
fi

orca_verdict lab
