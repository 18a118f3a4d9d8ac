#!/usr/bin/env bash
# The desktop entry, the AppStream description and both manual pages pass their validators with
# nothing to report: no errors, warnings or hints, the manual pages also in the C locale.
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

check desktop-file-validate "$dir/tomography.desktop"
# --no-net: the screenshot's address is not fetched.
appstreamcli validate --no-net --pedantic "$dir/tomography.metainfo.xml" > /dev/null || {
  appstreamcli validate --no-net --pedantic --explain "$dir/tomography.metainfo.xml" >&2
  status=1
}
for page in tomography.1 tomography.ru.1; do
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
