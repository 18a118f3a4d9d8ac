/*
 * Picks a size for the window's inside from the available area less the frame, then, where a place
 * is needed, positions the framed rectangle by centring or by the smallest move.
 */
#include "windowgeometry.h"

#include "screenarea.h"

#include <algorithm>

namespace {

// The start of a span of length `outer` centred on [start, start + length); at `start` when the
// span is longer.
int Centred(int start, int length, int outer) { return start + std::max(0, (length - outer) / 2); }

bool Fits(QSize size, QSize room) {
  return size.width() <= room.width() && size.height() <= room.height();
}

}  // namespace

QMargins FrameAllowance() { return {8, 40, 8, 8}; }

FirstGeometry FirstWindowGeometry(QSize wanted, QSize minimum, const QRect& available,
                                  const QMargins& frame) {
  const QSize room = available.size().shrunkBy(frame);
  const QSize unchanged = wanted.expandedTo(minimum);
  if (Fits(unchanged, room)) return {unchanged, {}};
  // The minimum is applied last so that it wins: room 984 cuts a width of 1200 to 984, but a
  // minimum of 1000 raises it again.
  const QSize size = wanted.boundedTo(room).expandedTo(minimum);
  const QSize outer = size.grownBy(frame);
  return {size, QPoint(Centred(available.x(), available.width(), outer.width()),
                       Centred(available.y(), available.height(), outer.height()))};
}

QRect RestoredWindowGeometry(const QRect& inside, QSize minimum, const QRect& available,
                             const QMargins& frame) {
  const QSize size = inside.size().boundedTo(available.size().shrunkBy(frame)).expandedTo(minimum);
  const QRect outer = QRect(inside.topLeft(), size).marginsAdded(frame);
  // PlaceInside returns the frame's corner; adding the left and top margins turns it back into the
  // inside's.
  return {PlaceInside(outer, available) + QPoint(frame.left(), frame.top()), size};
}
