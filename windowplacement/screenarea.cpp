#include "screenarea.h"

#include <algorithm>

namespace {

// The start of a span of length size that begins at start, moved into the span of area.
int Inside(int start, int size, int areaStart, int areaSize) {
  return std::max(std::min(start, areaStart + areaSize - size), areaStart);
}

}  // namespace

QPoint PlaceInside(const QRect& window, const QRect& area) {
  return {Inside(window.x(), window.width(), area.x(), area.width()),
          Inside(window.y(), window.height(), area.y(), area.height())};
}
