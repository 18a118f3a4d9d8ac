"""Finds an accessible of the lab window (process PID) by the start of its name and prints what
a test needs of it, as a screen reader sees it:

  labaccessible.py PID box PREFIX    "X Y W H" of the first such node that is not a label
  labaccessible.py PID text PREFIX   the full name of the first such label

Waits up to 20 s for the node; exits with status 1 if none appears. Needs a D-Bus session whose
accessibility bus is enabled.
"""

import sys
import time

import pyatspi

BOUND = 20


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)] if node else []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def find(pid, kind, prefix):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is None or app.get_process_id() != pid:
            continue
        for node in walk(app):
            name = node.name or ""
            if not name.startswith(prefix) or not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            is_label = node.getRole() == pyatspi.ROLE_LABEL
            if kind == "text" and is_label:
                return name
            if kind == "box" and not is_label:
                box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                return f"{box.x} {box.y} {box.width} {box.height}"
    return None


def main():
    pid, kind, prefix = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    end = time.monotonic() + BOUND
    while True:
        found = find(pid, kind, prefix)
        if found is not None:
            print(found)
            return
        if time.monotonic() > end:
            sys.exit(f"labaccessible.py: no {kind} named \"{prefix}...\" in process {pid}")
        time.sleep(0.2)


if __name__ == "__main__":
    main()
