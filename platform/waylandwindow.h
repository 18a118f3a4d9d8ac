#pragma once

#include <QMargins>
#include <QString>

class QWidget;
class QWindow;

// Everything the windows need of Wayland and of Wayland compositors. On another windowing system
// each of these does nothing, or answers as if nothing of Wayland applied.

// Why the Wayland display that Qt's default platform tries first cannot be used, naming
// WAYLAND_DISPLAY ("WAYLAND_DISPLAY is not set", "WAYLAND_DISPLAY=wayland-1 cannot be reached");
// empty when a compositor answers there.
QString WaylandDisplayProblem();

// Whether a message of Qt's at start says that its Wayland platform could not start (the plugin
// is not installed, or no compositor answers), when Qt went on to another platform of its own
// accord; false when Qt runs on Wayland or was asked for it by name.
bool IsWaylandFallbackMessage(const QString& message);

// Whether the windows are Wayland surfaces (Qt's Wayland platform).
bool OnWayland();

// The frame around the client area of a window on Wayland. Where Qt draws the title bar itself
// (client-side decorations, on GNOME's mutter and weston), Qt knows its size. Where the compositor
// draws it (KDE's KWin), Wayland tells the client nothing of its size: the frame is then taken as
// the same desktop draws it around a window on X11 at pixelsPerInch. Zero margins on a desktop
// not known, and elsewhere.
QMargins WaylandFrameMargins(const QWindow& window, int pixelsPerInch);

// Shows a modal window again at once whenever Qt's own title bar minimises it. That title bar
// (drawn where the compositor leaves it to the client, as GNOME's does) offers to minimise and
// maximise every window whatever its flags and size; the compositor then hides the window alone,
// leaving its owner blocked, and Wayland gives a client no way to bring it back other than
// mapping it anew. Call once the window is created; does nothing on another windowing system.
void ShowAgainWhenMinimised(QWidget& window);
