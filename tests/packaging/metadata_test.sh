#!/usr/bin/env bash
# The desktop entries, the AppStream descriptions and the manual pages, the program's and the
# lab's, pass their validators with nothing to report: no errors, warnings or hints, the manual
# pages also in the C locale.
# Usage: metadata_test.sh PACKAGING_DIR
set -euo pipefail
dir=$1
status=0

# Runs a validator; what it prints on either stream is a fault.
check() {
  local output
  if ! output=$("$@" 2>&1) || [ -n "$output" ]; then
    echo "$*:" >&2
    echo "$output" >&2
    status=1
  fi
}

for program in tomography tomography-lab; do
  check desktop-file-validate "$dir/$program.desktop"
  # --no-net: the screenshot's address is not fetched.
  appstreamcli validate --no-net --pedantic "$dir/$program.metainfo.xml" > /dev/null || {
    appstreamcli validate --no-net --pedantic --explain "$dir/$program.metainfo.xml" >&2
    status=1
  }
done
for page in tomography.1 tomography.ru.1 tomography-lab.1 tomography-lab.ru.1; do
  # The warnings groff gives while laying the page out, asked for as lintian asks for them, and
  # as man lays it out for a terminal without Cyrillic letters (LANG=C), where a letter it cannot
  # show is a warning too.
  for how in "LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z" "LC_ALL=C man --warnings -l"; do
    read -r -a command <<< "$how"
    if ! warnings=$(env MANWIDTH=80 "${command[@]}" "$dir/$page" 2>&1 >/dev/null) || [ -n "$warnings" ]; then
      echo "$page ($how):" >&2
      echo "$warnings" >&2
      status=1
    fi
  done
done
exit "$status"
