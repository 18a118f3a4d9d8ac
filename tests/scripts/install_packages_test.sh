#!/usr/bin/env bash
# scripts/install-packages.sh against stand-ins for id, dpkg-query, sudo and apt-get on PATH: the
# installation runs without questions (DEBIAN_FRONTEND=noninteractive reaches apt-get) whether it
# runs as root or through sudo, which like the real one starts the command with a fresh
# environment holding only what its arguments set; nothing runs when every package is there.
# Usage: install_packages_test.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat > "$work/bin/id" << 'END'
#!/bin/sh
echo "$FAKE_UID"
END
# Every package counts as installed when FAKE_INSTALLED is set, else as missing.
cat > "$work/bin/dpkg-query" << 'END'
#!/bin/sh
[ -z "$FAKE_INSTALLED" ] || echo "install ok installed"
END
# sudo: leading VAR=value arguments, then the command, run with only those and PATH.
cat > "$work/bin/sudo" << 'END'
#!/bin/sh
set -- env -i PATH="$PATH" FAKE_LOG="$FAKE_LOG" "$@"
exec "$@"
END
cat > "$work/bin/apt-get" << 'END'
#!/bin/sh
echo "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset}" >> "$FAKE_LOG"
END
chmod +x "$work/bin"/*

failures=0
# uid, packages installed, the apt-get calls expected.
while IFS='|' read -r uid installed expected; do
  log="$work/log.$uid$installed"
  : > "$log"
  env -u DEBIAN_FRONTEND PATH="$work/bin:$PATH" FAKE_UID=$uid FAKE_INSTALLED=$installed FAKE_LOG=$log \
    "$script" pkg-one pkg-two > /dev/null
  calls=$(tr '\n' ';' < "$log")
  if [ "$calls" = "$expected" ]; then
    echo "uid $uid, installed '${installed}': $calls"
  else
    echo "FAIL: uid $uid, installed '${installed}': apt-get calls '$calls', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
done << 'END'
1000||apt-get update -qq DEBIAN_FRONTEND=unset;apt-get install -y -qq --no-install-recommends pkg-one pkg-two DEBIAN_FRONTEND=noninteractive;
0||apt-get update -qq DEBIAN_FRONTEND=unset;apt-get install -y -qq --no-install-recommends pkg-one pkg-two DEBIAN_FRONTEND=noninteractive;
1000|yes|
END
[ "$failures" -eq 0 ]
