"""Checks, as AT-SPI gives the controls' extents on the screen, that neither picture of the
program's main window reaches under another control of its group box, and prints each picture's
extents, "X Y W H" in screen pixels, one a line.

Usage: picturesclear.py PID   (on a D-Bus session whose accessibility bus is enabled)
"""

import sys
import time

import pyatspi

BOUND = 20  # seconds for the program's pictures to appear on the bus


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)] if node else []


def descendants(node):
    for child in children(node):
        if child is not None:
            yield child
            yield from descendants(child)


def pictures(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.get_process_id() == pid:
            return [n for n in descendants(app) if n.getRole() == pyatspi.ROLE_IMAGE]
    return []


def box(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def meet(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def main():
    pid = int(sys.argv[1])
    end = time.monotonic() + BOUND
    found = pictures(pid)
    while len(found) < 2 and time.monotonic() < end:
        time.sleep(0.1)
        found = pictures(pid)
    if len(found) < 2:
        sys.exit(f"picturesclear.py: the pictures of process {pid} are not on the accessibility bus")
    clear = True
    for picture in found:
        where = box(picture)
        print(*where)
        for other in children(picture.parent):
            if other is None or other == picture or other.getRole() == pyatspi.ROLE_IMAGE:
                continue
            if meet(where, box(other)):
                print(f"the picture at {where} runs under {other.getRoleName()} "
                      f"\"{other.name}\" at {box(other)}", file=sys.stderr)
                clear = False
    sys.exit(0 if clear else 1)


if __name__ == "__main__":
    main()
