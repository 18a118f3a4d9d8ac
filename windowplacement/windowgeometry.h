#pragma once
// Where and how large a window opens on a screen, so that the whole of it, title bar and all, is
// in view: the arithmetic, apart from the window. Sizes and places are in the window's own
// pixels; `available` is the screen's area left free by panels; `frame` is what the window
// manager adds around the window's inside.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

struct FirstGeometry {
  QSize size;  // the window's inside, without the frame
  // The frame's top-left corner; none where the size wanted fits, which leaves the place to the
  // window manager.
  std::optional<QPoint> place;
};

// The frame the window manager is taken to add when it is not yet known: a title bar and thin
// borders.
QMargins FrameAllowance();

// With no place of its own saved: the size wanted when that fits with the frame around it; else
// shrunk to fit, though never below the minimum, and centred on the area. A screen smaller than
// the minimum gets the minimum with the frame's top-left corner in the area.
FirstGeometry FirstWindowGeometry(QSize wanted, QSize minimum, const QRect& available,
                                  const QMargins& frame);

// A saved inside rectangle, perhaps of a larger screen: unchanged where it fits with its frame;
// else shrunk to fit, never below the minimum, and moved by as little as it takes, its frame's
// top-left corner kept in the area.
QRect RestoredWindowGeometry(const QRect& inside, QSize minimum, const QRect& available,
                             const QMargins& frame);
