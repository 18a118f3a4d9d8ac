#pragma once

class QWidget;

// Asks the window manager to offer no resizing by the window's border while keeping the title
// bar's minimise, maximise and close buttons (Motif window-manager hints on X11; elsewhere
// nothing). Call before the window is first mapped.
void ForbidBorderResizing(QWidget& window);
