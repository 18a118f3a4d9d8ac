#!/usr/bin/env bash
# apt-get with its arguments, as root directly, otherwise through sudo, without questions. While
# another package manager holds the package system's lock (a second install, or unattended-upgrades
# on a fresh desktop), it waits for the lock for up to TOMO_LOCK_WAIT seconds (default 300), then
# fails with one line saying so.
# Usage: scripts/apt-get.sh APT_GET_ARGUMENT...
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo > /dev/null 2>&1; then
  as_root=(sudo)
else
  echo "apt-get $*: run this as root or install sudo." >&2
  exit 1
fi

wait_for=${TOMO_LOCK_WAIT:-300}
deadline=$((SECONDS + wait_for))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
announced=''
while :; do
  # apt's messages in English, so that a held lock is recognised in any locale.
  status=0
  "${as_root[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2> "$errors" || status=$?
  if [ "$status" -eq 0 ] ||
    ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock' "$errors"; then
    cat "$errors" >&2
    exit "$status"
  fi
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "apt-get $*: another package manager has held the package system's lock for ${wait_for} s;" \
      "try again when it has finished." >&2
    exit 1
  fi
  if [ -z "$announced" ]; then
    echo "Waiting for another package manager to release the package system's lock (up to ${wait_for} s)..." >&2
    announced=yes
  fi
  sleep 2
done
