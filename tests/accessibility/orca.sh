# Shared by the tests that hear a window through Orca, the screen reader a blind student uses
# (sourced, not run; needs scripts/session.sh sourced before). Orca runs in the test's session
# with its debug log, speaking Russian through speech-dispatcher and espeak-ng to a null audio
# output; the window is worked by keyboard only, and each check waits for what Orca says (its
# log's SPEECH OUTPUT lines) after a key. Every check runs: orca_verdict fails the test if any
# failed.
#
#   orca_begin    takes the lock, starts the session (its scratch folder, session_work) and Orca
#   hear WHAT KEY PATTERN...          presses KEY and waits until Orca has said every PATTERN
#   hear_since WHAT FROM PATTERN...   waits until Orca has said every PATTERN since utterance FROM
#   orca_ready    waits until Orca speaks (after start_program)
#   orca_verdict NAME                 fails unless every check passed and Orca heard every key
#
# Orca allows one instance per user: orca_begin waits for the machine-wide lock and for any
# other Orca to end.
orca='' orca_failures=0

orca_end() {
  # KEEP=folder keeps the session's logs there (Orca's debug log, the program's stderr).
  [ -z "${KEEP:-}" ] || cp -r "$session_work/." "$KEEP"
  # Orca, then the terminal it wrote to.
  [ -z "$orca" ] || kill -9 $(pgrep -P "$orca") "$orca" 2> /dev/null
  # Orca started speech-dispatcher, a daemon of this session's own (its socket and pid file are
  # in XDG_RUNTIME_DIR).
  local speechd
  speechd=$(cat "$XDG_RUNTIME_DIR"/speech-dispatcher/pid/*.pid 2> /dev/null)
  [ -z "$speechd" ] || kill "$speechd" 2> /dev/null
  end_session
}

orca_begin() {
  session_work=$(mktemp -d)
  trap orca_end EXIT
  exec {orca_lock}> "${TMPDIR:-/tmp}/tomography-orca.lock"
  flock -w 900 "$orca_lock" || {
    echo "another Orca test held the lock for 15 minutes" >&2
    exit 1
  }
  for _ in $(seq 600); do
    pgrep -u "$(id -u)" -x orca > /dev/null || break
    sleep 1
  done

  start_session
  announce_screen_reader

  # Orca's settings, and speech-dispatcher's, in the scratch folder; libao's null driver takes
  # the sound. Orca's messages and role names in Russian.
  export HOME=$session_work/home XDG_CONFIG_HOME=$session_work/home/.config LANGUAGE=ru
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
  echo default_driver=null > "$HOME/.libao"
  cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" << 'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LanguageDefaultModule "ru" "espeak-ng"
CONF
  orca_log=$session_work/orca.log
  # Orca writes its debug log through a buffer that it flushes only when full, unless the log
  # is a terminal: it writes to the terminal of "script", which copies each line to the log at
  # once.
  script --quiet --flush --command \
    "orca --disable braille --user-prefs '$session_work/orca' --debug-file /dev/tty" "$orca_log" \
    > "$session_work/orca.out" 2>&1 < /dev/null &
  orca=$!
}

# What Orca has said since utterance $1, one utterance a line.
said() {
  grep -a "SPEECH OUTPUT: '" "$orca_log" 2> /dev/null | tail -n +$(($1 + 1)) |
    sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?\{.*$/\1/"
}
spoken() { grep -ac "SPEECH OUTPUT: '" "$orca_log" 2> /dev/null; }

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
  orca_failures=$((orca_failures + 1))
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

# A check that failed outside hear (its message $1).
orca_failed() {
  echo "FAILED: $1" >&2
  orca_failures=$((orca_failures + 1))
}

# Waits until Orca speaks; stops the test if it does not.
orca_ready() {
  session_bound=60 hear_since "Orca started" 0 "Чтение с экрана включено" || {
    echo "Orca: $(tail -n 5 "$session_work/orca.out")" >&2
    exit 1
  }
}

# The verdict on the program whose stderr is $session_work/$1.err.
orca_verdict() {
  local key_errors
  key_errors=$(grep -c "keyEventError" "$session_work/$1.err")
  echo "the program's stderr: $(wc -l < "$session_work/$1.err") lines, $key_errors keyEventError"
  # Each key waits for Orca's verdict on it: none is given up on.
  [ "$key_errors" = 0 ] || orca_failed "$key_errors keys were not answered by the screen reader in time"
  if [ "$orca_failures" -gt 0 ]; then
    echo "$orca_failures checks failed; Orca's speech:" >&2
    said 0 >&2
    exit 1
  fi
}
