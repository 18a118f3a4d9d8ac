#!/usr/bin/env bash
# Installs the Debian packages of the named purposes that are not installed yet; each purpose is
# a list in scripts/packages/PURPOSE.txt, one package a line. Runs "apt-get update" once, only
# when something is missing, through scripts/apt-get.sh (as root or through sudo, waiting for a
# lock held by another package manager).
# With --stamp FILE it records in FILE that every package was found installed and, while neither
# the lists nor dpkg's database have changed since, returns at once without asking dpkg.
# Usage: scripts/install-packages.sh [--stamp FILE] PURPOSE...
set -euo pipefail
here=$(dirname "$0")

stamp=''
if [ "${1:-}" = --stamp ]; then
  stamp=$2
  shift 2
fi

lists=()
for purpose in "$@"; do
  list="$here/packages/$purpose.txt"
  [ -f "$list" ] || { echo "install-packages.sh: no package list $list" >&2; exit 1; }
  lists+=("$list")
done

# The stamp holds the purposes; it is current while it is newer than their lists and than dpkg's
# database. Checked with the shell's own tests, so that a start with nothing to do costs no process.
if [ -n "$stamp" ] && [ -f "$stamp" ] && ! [ /var/lib/dpkg/status -nt "$stamp" ]; then
  current=yes
  for list in "${lists[@]}"; do
    [ "$list" -nt "$stamp" ] && current=''
  done
  recorded=''
  read -r recorded < "$stamp" || true
  [ -n "$current" ] && [ "$recorded" = "$*" ] && exit 0
fi

mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "${lists[@]}" | sort -u)

# One dpkg-query for all of them; a package dpkg has never heard of is left out of its answer,
# and makes it exit 1, which is no error here (on a new machine most of them are unknown).
installed=" $({ dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "${packages[@]}" 2> /dev/null || true; } |
  sed -n 's/^ii *//p' | tr '\n' ' ') "
missing=()
for pkg in "${packages[@]}"; do
  case "$installed" in
    *" $pkg "*) ;;
    *) missing+=("$pkg") ;;
  esac
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "$here/apt-get.sh" update -qq
  "$here/apt-get.sh" install -y -qq --no-install-recommends "${missing[@]}"
fi
[ -z "$stamp" ] || echo "$*" > "$stamp"
