"""Prints "X Y", the centre of each item of the program's menu bar in its main window's own
coordinates, one a line, as AT-SPI gives the items' extents: found by role, so a different font
or style cannot move the points off the items.

Usage: menuitems.py PID   (on a D-Bus session whose accessibility bus is enabled)
"""

import sys
import time

import pyatspi

BOUND = 20  # seconds for the program's menu bar to appear on the bus


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)] if node else []


def menu_bar(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is None or app.get_process_id() != pid:
            continue
        for window in children(app):
            for node in children(window):
                if node is not None and node.getRole() == pyatspi.ROLE_MENU_BAR:
                    return node
    return None


def main():
    pid = int(sys.argv[1])
    end = time.monotonic() + BOUND
    bar = menu_bar(pid)
    while bar is None and time.monotonic() < end:
        time.sleep(0.1)
        bar = menu_bar(pid)
    if bar is None:
        sys.exit(f"menuitems.py: no menu bar of process {pid} on the accessibility bus")
    # The menu bar lies along the top of the window's client area: positions are taken from it.
    origin = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for item in children(bar):
        box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x - origin.x + box.width // 2, box.y - origin.y + box.height // 2)

if __name__ == "__main__":
    main()
