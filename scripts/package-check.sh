#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, checks that it declares its Qt
# dependencies, installs it, starts the installed program on an X server until its window
# shows, closes the window, checks the exit status, and removes the package again.
# Usage: scripts/package-check.sh BUILD_DIR   (as root; CI runs it)
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
scripts/install-packages.sh dpkg-dev file xvfb xauth xdotool x11-utils openbox wmctrl

out="$build/package"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" > "$out.log")
deb=$(ls "$out"/*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  case "$depends" in
    *"$needed"*) ;;
    *) echo "the package does not declare $needed: $depends" >&2; exit 1 ;;
  esac
done

apt-get install -y -qq "$deb" > /dev/null
trap 'apt-get remove -y -qq tomography > /dev/null 2>&1 || true' EXIT
for f in /usr/bin/tomography /usr/share/applications/tomography.desktop \
         /usr/share/icons/hicolor/scalable/apps/tomography.svg; do
  [ -e "$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate /usr/share/applications/tomography.desktop
fi

# The installed program, started as a user would under a window manager, shows its window and
# exits with 0 when the window manager closes it, as its close box does.
scripts/xvfb.sh -screen 0 1280x1024x24 -- bash -c '
  set -euo pipefail
  export LC_ALL=C.UTF-8  # xdotool matches the Cyrillic caption only in a UTF-8 locale
  openbox 2> /dev/null & wm=$!
  # A window mapped while openbox starts may be left unmanaged and unseen: wait until it runs.
  for _ in $(seq 300); do
    case "$(xprop -root _NET_SUPPORTING_WM_CHECK)" in *"window id"*) break ;; esac
    sleep 0.1
  done
  /usr/bin/tomography &
  pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "Реконструкция конволюционным методом" | head -n 1)
  sleep 0.5
  wmctrl -ic "$window"
  timeout 20 tail --pid="$pid" -f /dev/null
  wait "$pid"
  kill "$wm"
'
echo "installed program started and closed with status 0"

apt-get remove -y -qq tomography > /dev/null
trap - EXIT
[ ! -e /usr/bin/tomography ] || { echo "the program is still there after removal" >&2; exit 1; }
echo "package installs, runs and uninstalls"
