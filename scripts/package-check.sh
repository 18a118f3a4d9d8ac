#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, checks it with lintian (nothing to
# report, pedantic and informational tags included), validates its desktop entry and AppStream
# description, checks that it declares its Qt dependencies, installs it, starts the installed
# program and the lab on an X server until each window shows with its icon, closes the windows,
# checks the exit status, then removes and purges the package and checks that nothing of it is
# left behind.
# Every change to the system goes through scripts/apt-get.sh, which waits for a lock held by another
# package manager.
# Usage: scripts/package-check.sh BUILD_DIR   (as root; CI runs it)
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
scripts/install-packages.sh package package-check session

out="$build/package"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" > "$out.log")
deb=$(ls "$out"/*.deb)
echo "package: $(basename "$deb")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian as Debian 12 has it: every tag shown, and any tag at all fails the check.
lintian -EvIL +pedantic --fail-on error,warning,info,pedantic "$deb"
echo "lintian: no tags"

# The desktop entry and the AppStream description as installed; --no-net: the screenshot's
# address is not fetched.
dpkg-deb -x "$deb" "$work/tree"
desktop-file-validate "$work/tree/usr/share/applications/tomography.desktop"
appstreamcli validate-tree --no-net --pedantic --explain "$work/tree"
appstreamcli validate --no-net --pedantic --explain "$work"/tree/usr/share/metainfo/*.metainfo.xml

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n \
              libfftw3-double3 libpng16-16 libtbb12; do
  case "$depends" in
    *"$needed"*) ;;
    *) echo "the package does not declare $needed: $depends" >&2; exit 1 ;;
  esac
done
recommends=$(dpkg-deb -f "$deb" Recommends)
case "$recommends" in
  *qt6-wayland*) ;;
  *) echo "the package does not recommend qt6-wayland: $recommends" >&2; exit 1 ;;
esac

# What is on the system before the install, its dependencies and recommendations already there,
# so that what the package leaves behind after its purge shows.
scripts/apt-get.sh satisfy -y -qq "$(dpkg-deb -f "$deb" Depends)" "$recommends" > /dev/null
snapshot() { find /usr /etc /opt /var/lib/dpkg/info -xdev | sort; }
snapshot > "$work/before"

scripts/apt-get.sh install -y -qq "$deb" > /dev/null
trap 'scripts/apt-get.sh purge -y -qq tomography > /dev/null 2>&1 || true; rm -rf "$work"' EXIT
dpkg -L tomography > "$work/listed"
for f in /usr/bin/tomography /usr/share/applications/tomography.desktop \
         /usr/share/icons/hicolor/scalable/apps/tomography.svg \
         /usr/share/icons/hicolor/16x16/apps/tomography.png \
         /usr/share/man/man1/tomography.1.gz /usr/share/man/ru/man1/tomography.1.gz \
         /usr/share/doc/tomography/copyright /usr/share/doc/tomography/changelog.gz \
         /usr/bin/tomography-lab /usr/libexec/tomography-lab/tomography-lab-window \
         /usr/share/man/man1/tomography-lab.1.gz /usr/share/man/ru/man1/tomography-lab.1.gz \
         /usr/share/icons/hicolor/16x16/apps/tomography-lab.png; do
  grep -qx "$f" "$work/listed" && [ -e "$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
# The installed lab reconstructs from its own sinogram with the libraries the package names.
/usr/bin/tomography-lab reconstruct --object shepp-logan --size 64 --views 30 --method fbp \
  --metrics --out "$work/lab.npy" > "$work/lab.metrics"
grep -q '^SSIM 0\.' "$work/lab.metrics" && [ -s "$work/lab.npy" ] ||
  { echo "the installed tomography-lab did not reconstruct" >&2; exit 1; }

# The installed program, started as a user would under a window manager, shows its window and
# exits with 0 when the window manager closes it, as its close box does.
scripts/xvfb.sh -screen 0 1280x1024x24 -- bash -c '
  set -euo pipefail
  source scripts/session.sh
  session_begin 20
  start_program installed /usr/bin/tomography
  has_icon "$session_window"
  # Managed by the window manager, which then closes it on request.
  wait_window "$session_caption" 1
  wmctrl -ic "$session_window"
  wait_exit "installed program closed by the window manager"
  # The window of the lab, from the command its desktop entry runs, with its icon from the theme.
  session_caption="Лаборатория реконструкции"
  HOME=$session_work start_program installed-lab /usr/bin/tomography-lab
  # Qt may set the icon just after the window shows.
  for _ in $(seq $((session_bound * 10))); do
    has_icon "$session_window" 2> /dev/null && break
    sleep 0.1
  done
  has_icon "$session_window"
  wmctrl -ic "$session_window"
  wait_exit "installed lab closed by the window manager"
'
echo "installed program and lab started with their icons and closed with status 0"

scripts/apt-get.sh remove -y -qq tomography > /dev/null
[ ! -e /usr/bin/tomography ] || { echo "the program is still there after removal" >&2; exit 1; }
# The package has no configuration files, so removal leaves nothing for a purge; purge anyway
# if dpkg still knows it.
if dpkg-query -W tomography > /dev/null 2>&1; then scripts/apt-get.sh purge -y -qq tomography > /dev/null; fi
trap 'rm -rf "$work"' EXIT
snapshot > "$work/after"
# Nothing is there that was not there before the install: every path the package listed has
# gone, unless it was there before (the shared folders), and nothing else was made.
left=$(comm -13 "$work/before" "$work/after")
if [ -n "$left" ]; then
  echo "left behind after the purge:" >&2
  echo "$left" >&2
  exit 1
fi
echo "package installs, runs, uninstalls and purges without a trace"
