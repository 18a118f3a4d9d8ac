#pragma once

#include <QPoint>
#include <QRect>

// Where a window whose outer rectangle is window goes so that it lies inside area, the screen's
// available area: where it is when it fits there, else moved by as little as it takes. A window
// larger than the area keeps its top-left corner, and so its title bar, inside it.
QPoint PlaceInside(const QRect& window, const QRect& area);
