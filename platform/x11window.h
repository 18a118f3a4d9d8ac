#pragma once

#include <functional>

class QSize;
class QString;
class QWidget;

// Everything the windows need of X11 and of X11 window managers. On another windowing system
// each of these does nothing, or answers as if nothing of X11 applied.

// Whether the X display that Qt's default platform opens is not set or cannot be reached. Another
// platform asked for by name fails for reasons of its own: then false.
bool X11DisplayUnreachable();

// Whether a message of Qt's says that the connection to the X server broke.
bool IsX11ConnectionLoss(const QString& message);

// Asks the window manager to draw the window without resize handles while keeping the title
// bar's minimise, maximise and close buttons working (Motif window-manager hints). Call before the
// window is first mapped.
//
// Window managers grant maximising only to a window they may resize: openbox, mutter, KWin and
// xfwm4 all withhold it from a window whose Motif functions leave out resizing or whose minimum
// and maximum sizes are equal. So the window stays resizable for the window manager, and a size
// that the user drags its border to is undone by the window itself (TForm), once the user lets go.
void FixBorder(QWidget& window);

// Asks the window manager to offer no minimising of a modal window, where a hint does that
// without other effects on the window. Call after the window is created, before it is mapped.
//
// Each window manager decides by the window's type (_NET_WM_WINDOW_TYPE), not by the Motif
// functions that leave minimising out. Openbox offers it to every dialog and takes it away from
// toolbars and menus only; a modal toolbar keeps all else a dialog has there: the title bar with
// its caption and close box, its place above its owner, the focus on a click and by Alt+Tab.
// KWin offers it to dialogs by design and takes it away only from the types it leaves out of its
// focus chain: such a window no longer takes the focus back from its owner, and hides while
// another program is active. There the window is minimised with its owner instead (TForm).
// xfwm4, mutter and icewm offer no minimising of a modal dialog in any case.
void OfferNoMinimising(QWidget& window);

// Whether a pointer button is held down, wherever the pointer is: while the user drags a window's
// border, the window manager holds the pointer and the window sees no button events.
bool PointerButtonHeld();

// Asks for the window's client area to be of the given size (in the window's own pixels) and
// leaves its place as it is; true when asked of an X server. Qt's own resize also sends the
// place, which at a scale of 2 or 3 it rounds to whole pixels of the window's own: the window
// would move by a pixel or two.
bool ResizeInPlace(QWidget& window, const QSize& size);

// Whether the window manager holds the window maximised (in either direction) or full-screen, as
// the X server says now (_NET_WM_STATE). Window managers report the new size of a window they
// maximise before its new state, and under load Qt may handle the one well before the other
// arrives. Elsewhere: false.
bool WindowManagerMaximised(const QWidget& window);

// Calls changed, once the events that came with it are handled, whenever the window manager
// changes the extents of the window's frame (_NET_FRAME_EXTENTS). Qt learns the new extents then,
// but reports no event for them unless the window also moved.
void WatchFrameExtents(QWidget& window, std::function<void()> changed);
