/*
 * Turns key presses on a picture into moves of an offset from the grid centre, then announces the
 * text the report returns for the new cell.
 */
#include "cellcursor.h"

#include <QKeyEvent>
#include <algorithm>

#include "accessibility.h"
#include "grid.h"

namespace {

// The cursor reaches every cell the disc test can pass, the two rim cells beyond the grid too.
constexpr int Reach = DiscRadius;

}  // namespace

// The picture is also the parent object, so it deletes this filter with itself.
TCellCursor::TCellCursor(TImage& picture, TReport report)
    : QObject(&picture), FPicture(picture), FReport(std::move(report)) {
  picture.installEventFilter(this);
}

TGridCell TCellCursor::Cell() const { return {GridCentre + FX, GridCentre + FY}; }

bool TCellCursor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &FPicture) return false;
  if (event->type() != QEvent::KeyPress) return false;
  int x = FX;
  int y = FY;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
      --x;
      break;
    case Qt::Key_Right:
      ++x;
      break;
    case Qt::Key_Up:
      ++y;
      break;
    case Qt::Key_Down:
      --y;
      break;
    case Qt::Key_Home:
      x = y = 0;
      break;
    default:
      // Other keys, Tab included, go on to the picture.
      return false;
  }
  // At the edge 64 + 1 clamps back to 64; the key is still consumed and the cell reported again.
  FX = std::clamp(x, -Reach, Reach);
  FY = std::clamp(y, -Reach, Reach);
  Announce(*FPicture.window(), FReport(Cell()));
  return true;
}
