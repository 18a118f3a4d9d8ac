#!/usr/bin/env bash
# The program heard through Orca, the screen reader a blind student uses: Orca runs in this
# session with its debug log, speaking Russian through speech-dispatcher and espeak-ng to a null
# audio output; the program is worked by keyboard only, and each check waits for what Orca says
# (its log's SPEECH OUTPUT lines) after a key. Every check runs; the test fails if any failed.
# Orca allows one instance per user: the test waits for the machine-wide lock and for any other
# Orca to end.
# Usage (under an X server and a D-Bus session, e.g.
#   scripts/xvfb.sh -- dbus-run-session -- orca_test.sh PROGRAM):
set -uo pipefail
program=$1
# Orca answers slowly on a busy machine: seconds a check waits for what it expects.
source "$(dirname "$0")/../../scripts/session.sh"
session_bound=40
session_work=$(mktemp -d)
orca='' speechd='' failures=0

end() {
  # KEEP=folder keeps the session's logs there (Orca's debug log, the program's stderr).
  [ -z "${KEEP:-}" ] || cp -r "$session_work/." "$KEEP"
  # Orca, then the terminal it wrote to.
  [ -z "$orca" ] || kill -9 $(pgrep -P "$orca") "$orca" 2> /dev/null
  # Orca started speech-dispatcher, a daemon of this session's own (its socket and pid file are
  # in XDG_RUNTIME_DIR).
  speechd=$(cat "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid 2> /dev/null)
  [ -z "$speechd" ] || kill "$speechd" 2> /dev/null
  end_session
}
trap end EXIT

exec {lock}> "${TMPDIR:-/tmp}/tomography-orca.lock"
flock -w 900 "$lock" || { echo "another Orca test held the lock for 15 minutes" >&2; exit 1; }
for _ in $(seq 600); do
  pgrep -u "$(id -u)" -x orca > /dev/null || break
  sleep 1
done

start_session
announce_screen_reader

# Orca's settings, and speech-dispatcher's, in the scratch folder; libao's null driver takes the
# sound. Orca's messages and role names in Russian.
export HOME=$session_work/home XDG_CONFIG_HOME=$session_work/home/.config LANGUAGE=ru
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
echo default_driver=null > "$HOME/.libao"
cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" << 'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LanguageDefaultModule "ru" "espeak-ng"
CONF
log=$session_work/orca.log
# Orca writes its debug log through a buffer that it flushes only when full, unless the log is a
# terminal: it writes to the terminal of "script", which copies each line to the log at once.
script --quiet --flush --command \
  "orca --disable braille --user-prefs '$session_work/orca' --debug-file /dev/tty" "$log" \
  > "$session_work/orca.out" 2>&1 < /dev/null &
orca=$!

# What Orca has said since line $1 of its speech, one utterance a line.
said() {
  grep -a "SPEECH OUTPUT: '" "$log" 2> /dev/null | tail -n +$(($1 + 1)) |
    sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?\{.*$/\1/"
}
spoken() { grep -ac "SPEECH OUTPUT: '" "$log" 2> /dev/null; }

# Waits until what Orca says after utterance $2 holds every pattern (extended regular
# expressions) that follows; $1 names the check.
hear_since() {
  local what=$1 from=$2 text='' all
  shift 2
  local deadline=$((SECONDS + session_bound))
  while [ "$SECONDS" -le "$deadline" ]; do
    text=$(said "$from" | tr '\n' ' ')
    all=1
    for pattern in "$@"; do grep -qE -- "$pattern" <<< "$text" || all=0; done
    if [ "$all" = 1 ]; then
      echo "ok: $what: «$text»"
      return 0
    fi
    sleep 0.5
  done
  echo "FAILED: $what: Orca said «$text», expected: $*" >&2
  failures=$((failures + 1))
  return 1
}

# Presses key $2 and checks what Orca says then ($1 names the check).
hear() {
  local what=$1 key=$2 from
  shift 2
  from=$(spoken)
  xdotool key "$key"
  hear_since "$what" "$from" "$@"
}

start_program orca "$program" || exit 1
session_bound=60 hear_since "Orca started" 0 "Чтение с экрана включено" || {
  echo "Orca: $(tail -n 5 "$session_work/orca.out")" >&2
  exit 1
}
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
    echo "FAILED: the reconstruction was announced $times times" >&2
    failures=$((failures + 1))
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
    echo "FAILED: Orca's \"where am I\" reached the program: $times reconstructions more" >&2
    failures=$((failures + 1))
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

key_errors=$(grep -c "keyEventError" "$session_work/orca.err")
echo "the program's stderr: $(wc -l < "$session_work/orca.err") lines, $key_errors keyEventError"
# Each key waits for Orca's verdict on it: none is given up on.
[ "$key_errors" = 0 ] || {
  echo "FAILED: $key_errors keys were not answered by the screen reader in time" >&2
  failures=$((failures + 1))
}
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed; Orca's speech:" >&2
  said 0 >&2
  exit 1
fi
