#!/usr/bin/env bash
# scripts/install-packages.sh and scripts/apt-get.sh against stand-ins for id, dpkg-query, sudo,
# apt-get and sleep on PATH, with a package list of their own: the installation runs without
# questions (DEBIAN_FRONTEND=noninteractive reaches apt-get) whether it runs as root or through
# sudo, which like the real one starts the command with a fresh environment holding only what its
# arguments set; nothing runs when every package is there, and with a current stamp not even
# dpkg-query; a lock held by another package manager is waited for, and when it is held too long
# the install fails with one line.
# Usage: install_packages_test.sh SCRIPTS_DIR
set -euo pipefail
scripts=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/scripts/packages"
cp "$scripts/install-packages.sh" "$scripts/apt-get.sh" "$work/scripts/"
printf '# A list of the test.\npkg-one\n\npkg-two  # the second\n' > "$work/scripts/packages/demo.txt"
cat > "$work/bin/id" << 'END'
#!/bin/sh
echo "$FAKE_UID"
END
# Every package counts as installed when FAKE_INSTALLED is set, else as never heard of: like the
# real one, it then says so on stderr and exits 1.
cat > "$work/bin/dpkg-query" << 'END'
#!/bin/sh
echo "dpkg-query" >> "$FAKE_LOG"
shift 2
[ -n "$FAKE_INSTALLED" ] || { echo "dpkg-query: no packages found matching $1" >&2; exit 1; }
for pkg; do echo "ii $pkg"; done
END
# sudo: leading VAR=value arguments, then the command, run with only those and PATH.
cat > "$work/bin/sudo" << 'END'
#!/bin/sh
set -- env -i PATH="$PATH" FAKE_LOG="$FAKE_LOG" FAKE_LOCKED="$FAKE_LOCKED" "$@"
exec "$@"
END
# apt-get: fails as apt does while another holds the lock, for as many calls as FAKE_LOCKED's
# file has lines.
cat > "$work/bin/apt-get" << 'END'
#!/bin/sh
if [ -s "$FAKE_LOCKED" ]; then
  sed -i 1d "$FAKE_LOCKED"
  echo "apt-get locked" >> "$FAKE_LOG"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
echo "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset}" >> "$FAKE_LOG"
END
printf '#!/bin/sh\n' > "$work/bin/sleep"
chmod +x "$work/bin"/*

update='apt-get update -qq DEBIAN_FRONTEND=noninteractive'
install='apt-get install -y -qq --no-install-recommends pkg-one pkg-two DEBIAN_FRONTEND=noninteractive'
failures=0
# uid, packages installed, calls the lock is held for, seconds waited for it, stamp, the calls
# expected, the exit status expected, the last line of stderr expected.
while IFS='|' read -r uid installed locked wait stamp expected status message; do
  log="$work/log.$uid$installed$locked$wait$stamp"
  : > "$log"
  seq "$locked" > "$work/locked"
  stampargs=()
  [ -z "$stamp" ] || stampargs=(--stamp "$work/stamp.$stamp")
  got=0
  env -u DEBIAN_FRONTEND PATH="$work/bin:$PATH" FAKE_UID=$uid FAKE_INSTALLED=$installed FAKE_LOG=$log \
    FAKE_LOCKED="$work/locked" TOMO_LOCK_WAIT=$wait \
    "$work/scripts/install-packages.sh" "${stampargs[@]}" demo > /dev/null 2> "$work/stderr" || got=$?
  calls=$(tr '\n' ';' < "$log")
  said=$(tail -n 1 "$work/stderr")
  if [ "$calls" = "$expected" ] && [ "$got" = "$status" ] && [[ "$said" == $message ]]; then
    echo "uid $uid, installed '$installed', locked $locked, stamp '$stamp': $calls exit $got"
  else
    echo "FAIL: uid $uid, installed '$installed', locked $locked, stamp '$stamp':" \
      "calls '$calls', exit $got, stderr '$said';" \
      "expected '$expected', exit $status, stderr '$message'" >&2
    failures=$((failures + 1))
  fi
done << END
1000||0|300||dpkg-query;$update;$install;|0|
0||0|300||dpkg-query;$update;$install;|0|
1000|yes|0|300||dpkg-query;|0|
0|yes|0|300|a|dpkg-query;|0|
0|yes|0|300|a||0|
0||0|300|a||0|
0||2|300||dpkg-query;apt-get locked;apt-get locked;$update;$install;|0|Waiting for *
0||3|0||dpkg-query;apt-get locked;|1|apt-get update -qq: another package manager has held *
END
# The stamp goes stale when the list changes.
touch -d '+1 minute' "$work/scripts/packages/demo.txt"
: > "$work/log.stale"
env PATH="$work/bin:$PATH" FAKE_UID=0 FAKE_INSTALLED=yes FAKE_LOG="$work/log.stale" FAKE_LOCKED="$work/locked" \
  "$work/scripts/install-packages.sh" --stamp "$work/stamp.a" demo > /dev/null
if [ "$(cat "$work/log.stale")" = dpkg-query ]; then
  echo "a changed list asks dpkg again"
else
  echo "FAIL: after the list changed: '$(cat "$work/log.stale")'" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
