#!/usr/bin/env bash
# The program heard through Orca, the screen reader a blind student uses, worked by keyboard
# only (orca.sh tells how Orca runs and is heard). Every check runs; the test fails if any failed.
# Usage (under an X server and a D-Bus session, e.g.
#   scripts/xvfb.sh -- dbus-run-session -- orca_test.sh PROGRAM):
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/../../scripts/session.sh"
source "$here/orca.sh"
# Orca answers slowly on a busy machine: seconds a check waits for what it expects.
session_bound=40
orca_begin

start_program orca "$program" || exit 1
orca_ready
hear_since "the angle list has the focus" 0 "Угол проекции: выпадающий список"

# The angle list: each arrow speaks the chosen angle; "where am I" its name and value.
hear "first angle" Down "(^| )15\.? "
hear "second angle" Down "(^| )30\.? "
hear "third angle" Down "(^| )45\.? "
hear "where am I on the angle list" KP_Enter "Угол проекции: выпадающий список.* 45\."

# A tap of Alt highlights the menu bar's first item, as F10 does; Escape gives the focus back.
hear "a tap of Alt to the menu bar" Alt_L "О программе"
hear "where am I on the menu bar" KP_Enter "О программе"
hear "Escape back to the angle list" Escape "Угол проекции: выпадающий список"

# Reconstruction, announced once.
hear "the Reconstruct button" Tab "Реконструировать нажимаемая кнопка"
from=$(spoken)
xdotool key space
if hear_since "reconstruction announced" "$from" \
  "Реконструировано по 12 проекциям; максимум [0-9]+ в точке X = -?[0-9]+ Y = -?[0-9]+"; then
  sleep 2
  times=$(said "$from" | grep -c "Реконструировано по")
  [ "$times" = 1 ] || {
    orca_failed "the reconstruction was announced $times times"
  }
fi

# The menu by F10; the About window read when it opens, the focus back where it was when it
# closes.
hear "F10 to the menu bar" F10 "О программе"
hear "About read on opening" Return "О программе диалог" "Реконструкция изображений" \
  "конволюционным методом" "Студенты группы ФТ-401" "Авторы: участники проекта" \
  "Руководитель: преподаватель" "Закрыть нажимаемая кнопка"
hear "focus back after About" Return "Реконструкция конволюционным методом рамка.*Реконструировать нажимаемая кнопка"
# "Where am I" is Orca's own key: it must not reach the button and reconstruct again.
from=$(spoken)
if hear "where am I after About" KP_Enter "Реконструировать нажимаемая кнопка"; then
  sleep 2
  times=$(said "$from" | grep -c "Реконструировано по")
  [ "$times" = 0 ] || {
    orca_failed "Orca's \"where am I\" reached the program: $times reconstructions more"
  }
fi

# The pictures after the other controls: described from the model, read cell by cell.
hear "the checked radio button" Tab "12 проекций"
hear "the source picture and what it shows" Tab "Исходное изображение изображение" \
  "Тестовый объект и проекция под углом 45°; пики профиля: луч [0-9]+, сумма [0-9]+" \
  "вершины: X = -?[0-9]+ Y = -?[0-9]+, высота 124"
hear "cell cursor at the centre" Home "X = 0 Y = 0, 68\."
hear "cell cursor one up" Up "X = 0 Y = 1, [0-9]+\."
hear "cell cursor back at the centre" Home "X = 0 Y = 0, 68\."
# The highest bump the description names, reached by the arrows: the cursor reads its height there.
read -r x y height < <(said 0 | grep -oE "вершины: X = -?[0-9]+ Y = -?[0-9]+, высота [0-9]+" |
  head -n 1 | sed -E "s/^.*X = (-?[0-9]+) Y = (-?[0-9]+), высота ([0-9]+)$/\1 \2 \3/")
from=$(spoken)
[ "${x:-0}" -lt 0 ] && xdotool key --repeat $((-x)) --delay 30 Left
[ "${x:-0}" -gt 0 ] && xdotool key --repeat "$x" --delay 30 Right
[ "${y:-0}" -lt 0 ] && xdotool key --repeat $((-y)) --delay 30 Down
[ "${y:-0}" -gt 0 ] && xdotool key --repeat "$y" --delay 30 Up
hear_since "cell cursor on the described bump" "$from" "X = ${x:-?} Y = ${y:-?}, ${height:-?}\."
hear "cell cursor back at the centre" Home "X = 0 Y = 0, 68\."
from=$(spoken)
xdotool key --repeat 64 --delay 30 Right
hear_since "cell cursor on the rim" "$from" "X = 64 Y = 0, [0-9]+\."
hear "cell cursor outside the disc" Up "X = 64 Y = 1: вне диска"
hear "the reconstruction picture and what it shows" Tab "Реконструированное изображение изображение" \
  "Реконструировано по 12 проекциям; максимум [0-9]+ в точке"
hear "reconstruction read at its centre" Home "X = 0 Y = 0, [0-9]+\."

# Six projections instead of twelve: back to the mode, the other one, and Reconstruct again.
hear "back to the source picture" shift+Tab "Исходное изображение изображение"
hear "back to the mode" shift+Tab "12 проекций"
hear "six projections chosen" Up "6 проекций"
hear "back to Reconstruct" shift+Tab "Реконструировать нажимаемая кнопка"
hear "reconstruction from six announced" space \
  "Реконструировано по 6 проекциям; максимум [0-9]+ в точке X = -?[0-9]+ Y = -?[0-9]+"

orca_verdict orca
