"""A desktop's global menu bar, as KDE Plasma and Unity offer one, reduced to what programs see of
it: it owns com.canonical.AppMenu.Registrar on the session bus, where Qt looks for it, and prints
"ready" once it does, then "registered WINDOW" for each window whose menu a program hands to it.

Usage: globalmenu.py   (on a D-Bus session; runs until it is ended)
"""

import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="com.canonical.AppMenu.Registrar">
    <method name="RegisterWindow">
      <arg type="u" name="windowId" direction="in"/>
      <arg type="o" name="menuObjectPath" direction="in"/>
    </method>
    <method name="UnregisterWindow">
      <arg type="u" name="windowId" direction="in"/>
    </method>
    <method name="GetMenuForWindow">
      <arg type="u" name="windowId" direction="in"/>
      <arg type="s" name="service" direction="out"/>
      <arg type="o" name="menuObjectPath" direction="out"/>
    </method>
  </interface>
</node>
"""


def call(connection, sender, path, interface, method, parameters, invocation):
    if method == "RegisterWindow":
        print("registered", parameters[0], flush=True)
        invocation.return_value(None)
    elif method == "UnregisterWindow":
        invocation.return_value(None)
    else:
        invocation.return_value(GLib.Variant("(so)", ("", "/")))


def main():
    loop = GLib.MainLoop()
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]

    def acquired(connection, name):
        print("ready", flush=True)

    def bus(connection, name):
        connection.register_object("/com/canonical/AppMenu/Registrar", info, call, None, None)

    def lost(connection, name):
        sys.exit("globalmenu.py: could not own " + name)

    Gio.bus_own_name(Gio.BusType.SESSION, "com.canonical.AppMenu.Registrar",
                     Gio.BusNameOwnerFlags.NONE, bus, acquired, lost)
    loop.run()


if __name__ == "__main__":
    main()
