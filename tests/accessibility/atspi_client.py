"""An AT-SPI client that meets the program the way a screen reader does: it finds the running
program on the accessibility bus, checks the roles and names of its controls, reads the pictures'
descriptions as the user chooses an angle (real keys) and reconstructs (the button's action),
hears the read-out change while the pointer moves over the source picture (real pointer), and
opens the About window through the menu item's action and closes it through its button's.

Usage: atspi_client.py PID
Prints the accessible tree as the client sees it; exits with status 1 on the first failure.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

CAPTION = "Реконструкция конволюционным методом"
ABOUT = "О программе"
BOUND = 20  # seconds any one thing may take to appear


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    """Polls probe until it gives something, letting events in; fails after BOUND seconds."""
    end = time.monotonic() + BOUND
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        pump(0.05)
    fail(what + f" within {BOUND} s")


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def show(node, depth=0):
    description = f" — «{node.description}»" if node.description else ""
    print(f"{'  ' * depth}[{node.getRoleName()}] «{node.name}»{description}")
    for child in children(node):
        if child is not None:
            show(child, depth + 1)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def frame(app, caption):
    for window in children(app):
        if (window is not None and window.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG)
                and window.name == caption
                and window.getState().contains(pyatspi.STATE_SHOWING)):
            return window
    return None


def act(node, *names):
    """Performs the node's action of one of these names, as a screen reader's command does."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in names:
            action.doAction(i)
            return
    fail(f"«{node.name}» has no action {names}: "
         + ", ".join(action.getName(i) for i in range(action.nActions)))


def act_later(node, *names):
    """The same, without waiting for the answer: the program answers an action that opens a modal
    window only when that window has closed, so the client goes on, as an asynchronous screen
    reader does, and the answer comes in while events are let in."""
    action = node.queryAction()
    index = next((i for i in range(action.nActions) if action.getName(i).lower() in names), None)
    if index is None:
        fail(f"«{node.name}» has no action {names}")
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1,
                                None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    answers = []
    bus.call(node.app.bus_name, node.path, "org.a11y.atspi.Action", "DoAction",
             GLib.Variant("(i)", (index,)), GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE,
             60000, None, lambda source, result: answers.append(source.call_finish(result)))
    return answers


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def expect(what, actual, expected):
    if actual != expected:
        fail(f"{what}: «{actual}» instead of «{expected}»")
    print(f"ok: {what}: «{actual}»")


def main():
    pid = int(sys.argv[1])
    app = wait_for("the program on the accessibility bus", lambda: application(pid))
    window = wait_for("the main window", lambda: frame(app, CAPTION))
    print("The accessible tree:")
    show(app)

    # Every control the user meets, by role and name.
    controls = [
        (pyatspi.ROLE_PANEL, "Исходное изображение"),
        (pyatspi.ROLE_IMAGE, "Исходное изображение"),
        (pyatspi.ROLE_LABEL, "Координаты:"),
        (pyatspi.ROLE_LABEL, "Значение:"),
        (pyatspi.ROLE_LABEL, "Угол проекции:"),
        (pyatspi.ROLE_COMBO_BOX, "Угол проекции:"),
        (pyatspi.ROLE_PANEL, "Реконструированное изображение"),
        (pyatspi.ROLE_IMAGE, "Реконструированное изображение"),
        (pyatspi.ROLE_PUSH_BUTTON, "Реконструировать"),
        (pyatspi.ROLE_RADIO_BUTTON, "6 проекций"),
        (pyatspi.ROLE_RADIO_BUTTON, "12 проекций"),
        (pyatspi.ROLE_MENU_ITEM, "О программе"),
        (pyatspi.ROLE_MENU_ITEM, "Выход"),
    ]
    for role, name in controls:
        if find(window, role, name) is None:
            fail(f"no control of role {role} named «{name}»")
    print(f"ok: {len(controls)} controls found by role and name")
    readouts = [node for node in descendants(window)
                if node.getRole() == pyatspi.ROLE_LABEL and node.description in
                ("Координаты", "Значение")]
    expect("read-out labels", sorted(node.description for node in readouts),
           ["Значение", "Координаты"])

    source = find(window, pyatspi.ROLE_IMAGE, "Исходное изображение")
    result = find(window, pyatspi.ROLE_IMAGE, "Реконструированное изображение")
    expect("source picture at start", source.description.split(";")[0], "Тестовый объект")
    expect("reconstruction at start", result.description, "Ещё не реконструировано")

    # The read-out captions change under the pointer, and the bus says so.
    heard = []
    listener = lambda event: heard.append((event.source.description, event.source.name))
    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
    x, y = centre(source)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    wait_for("the read-out's name change on the bus",
             lambda: any(d == "Координаты" and n.startswith("X = ") for d, n in heard))
    print("ok: read-out changes heard: " + "; ".join(f"{d}: «{n}»" for d, n in heard[:2]))
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")

    # The angle list has the keyboard focus: three steps down choose "45". The pictures'
    # descriptions follow, and the bus says so.
    told = []
    described = lambda event: told.append((event.source.name, event.source.description))
    pyatspi.Registry.registerEventListener(described,
                                           "object:property-change:accessible-description")
    subprocess.run(["xdotool", "key", "--delay", "100", "Down", "Down", "Down"], check=True)
    wait_for("the source picture's new description on the bus",
             lambda: any(name == "Исходное изображение" and description.startswith(
                 "Тестовый объект и проекция под углом 45°;") for name, description in told))
    expect("source picture after choosing 45", source.description.split(";")[0],
           "Тестовый объект и проекция под углом 45°")
    act(find(window, pyatspi.ROLE_RADIO_BUTTON, "6 проекций"), "press", "click", "toggle")
    act(find(window, pyatspi.ROLE_PUSH_BUTTON, "Реконструировать"), "press", "click")
    wait_for("the reconstruction's new description on the bus",
             lambda: any(name == "Реконструированное изображение" for name, _ in told))
    expect("reconstruction after reconstructing", result.description.split(";")[0],
           "Реконструировано по 6 проекциям")
    pyatspi.Registry.deregisterEventListener(described,
                                             "object:property-change:accessible-description")

    # The About window, through the menu item's action; its texts; closed through its button.
    answers = act_later(find(window, pyatspi.ROLE_MENU_ITEM, ABOUT), "press", "click")
    about = wait_for("the About window", lambda: frame(app, ABOUT))
    print("The About window:")
    show(about)
    if find(about, pyatspi.ROLE_SEPARATOR, "") is None:
        fail("the About window's separator is not one")
    texts = [node.name for node in descendants(about) if node.getRole() == pyatspi.ROLE_LABEL]
    expect("About window's texts", texts[:2], ["Реконструкция изображений", "конволюционным методом"])
    if len(texts) != 5 or not all(texts):
        fail(f"About window's texts: {texts}")
    act(find(about, pyatspi.ROLE_PUSH_BUTTON, "Закрыть"), "press", "click")
    wait_for("the About window to close", lambda: frame(app, ABOUT) is None)
    wait_for("the menu item's answer once the About window has closed", lambda: answers)
    print("ok: About window opened by its menu item's action and closed by its button's")


if __name__ == "__main__":
    main()
