#pragma once

class QWidget;

// Asks the window manager to draw the window without resize handles while keeping the title
// bar's minimise, maximise and close buttons working (Motif window-manager hints on X11;
// elsewhere nothing). Call before the window is first mapped.
//
// Window managers grant maximising only to a window they may resize: openbox, mutter, KWin and
// xfwm4 all withhold it from a window whose Motif functions leave out resizing or whose minimum
// and maximum sizes are equal. So the window stays resizable for the window manager, and a size
// that the user drags its border to is undone by the window itself (TForm).
void FixBorder(QWidget& window);
