/*
 * Draws an image centred in the widget and translates between widget positions and image cells.
 * Painting and hit testing both start from pictureRect, so the cell reported is the cell seen.
 * Pointer and keys end in signals carrying cells or a chosen line; the view itself knows nothing
 * of the values behind the colours. A single cell cursor is shared by clicks and keys.
 */
#include "pictureview.h"

#include "picturescalegroup.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a button is held, and the read-out would not
  // follow the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void PictureView::setPicture(const QImage& picture) {
  picture_ = picture;
  // A smaller picture pulls the cursor back to its last cell; an empty one puts it at 0, since the
  // inner max keeps the upper bound from falling below the lower.
  cursor_.setX(std::clamp(cursor_.x(), 0, std::max(0, picture_.width() - 1)));
  cursor_.setY(std::clamp(cursor_.y(), 0, std::max(0, picture_.height() - 1)));
  // A new picture size can change the factor of the other views too, so the group repaints them
  // all.
  if (group_) {
    group_->refresh();
  } else {
    update();
  }
}

void PictureView::setMarkedLine(Qt::Orientation orientation, int index) {
  markedOrientation_ = orientation;
  markedIndex_ = index;
  update();
}

void PictureView::clearMarkedLine() {
  markedOrientation_.reset();
  update();
}

QSize PictureView::sizeHint() const { return {320, 320}; }
QSize PictureView::minimumSizeHint() const { return {96, 96}; }

int PictureViewItem::minimumHeightForWidth(int /*width*/) const {
  return isEmpty() ? 0 : minimumSize().height();
}

double PictureView::fittingFactor() const {
  if (picture_.isNull()) return 0.0;
  // Scaled in device pixels, so that a whole factor stays whole on a high-dpi screen.
  const double available = std::min(width(), height()) * devicePixelRatioF();
  const double extent = std::max(picture_.width(), picture_.height());
  const double factor = available / extent;
  // At 320 units and a pixel ratio of 1.5 there are 480 device pixels: 100 cells give 4.8, floored
  // to 4, while 600 cells give 0.8, kept as it is because flooring would make it 0.
  return factor >= 1.0 ? std::floor(factor) : factor;
}

QRectF PictureView::pictureRect() const {
  if (picture_.isNull()) return {};
  const double ratio = devicePixelRatioF();
  const double factor = group_ ? group_->factorFor(*this) : fittingFactor();
  // The factor counts device pixels but the widget paints in logical units, hence the division:
  // 100 cells at factor 4 and ratio 1.5 take about 266.7 units.
  const QSizeF size(picture_.width() * factor / ratio, picture_.height() * factor / ratio);
  return {QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size};
}

std::optional<QPoint> PictureView::cellAt(QPointF position) const {
  const QRectF area = pictureRect();
  if (area.isEmpty() || !area.contains(position)) return std::nullopt;
  const int col = static_cast<int>((position.x() - area.left()) / area.width() * picture_.width());
  const int row = static_cast<int>((position.y() - area.top()) / area.height() * picture_.height());
  // A point exactly on the right or bottom edge still counts as inside and would give an index one
  // past the end; the clamp returns it to the last cell.
  return QPoint(std::clamp(col, 0, picture_.width() - 1),
                std::clamp(row, 0, picture_.height() - 1));
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF area = pictureRect();
  if (area.isEmpty()) return;
  // Smoothing is used only when there are fewer device pixels than cells; otherwise it would blur
  // the edges between enlarged cells.
  const bool reduced = area.width() * devicePixelRatioF() < picture_.width();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, reduced);
  painter.drawImage(area, picture_);

  const double cellWidth = area.width() / picture_.width();
  const double cellHeight = area.height() / picture_.height();
  if (markedOrientation_) {
    painter.setPen(QPen(QColor(255, 200, 0), 0));
    if (*markedOrientation_ == Qt::Horizontal) {
      // The half puts the line through the middle of the row's cells rather than along their upper
      // edge.
      const double y = area.top() + (markedIndex_ + 0.5) * cellHeight;
      painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    } else {
      const double x = area.left() + (markedIndex_ + 0.5) * cellWidth;
      painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
  }
  if (hasFocus()) {
    const QRectF cell(area.left() + cursor_.x() * cellWidth, area.top() + cursor_.y() * cellHeight,
                      cellWidth, cellHeight);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The frame is grown by one unit on each side so that it surrounds the cell instead of
    // covering it.
    painter.drawRect(cell.adjusted(-1, -1, 1, 1));
  }
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (const auto cell = cellAt(event->position())) {
    emit cellHovered(*cell);
  } else {
    emit hoverLeft();
  }
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  const auto cell = cellAt(event->position());
  if (!cell || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // The click moves the keyboard's cursor as well, so arrow keys continue from the clicked cell.
  cursor_ = *cell;
  update();
  emit cellHovered(*cell);
  if (event->modifiers() & Qt::ShiftModifier) {
    emit lineChosen(Qt::Vertical, cell->x());
  } else {
    emit lineChosen(Qt::Horizontal, cell->y());
  }
}

void PictureView::leaveEvent(QEvent*) { emit hoverLeft(); }

void PictureView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  emit focused();
  // A click reports its own cell; only the keyboard brings the cursor's cell to the read-out.
  if (!picture_.isNull() && event->reason() != Qt::MouseFocusReason) emit cellHovered(cursor_);
}

void PictureView::moveCursor(QPoint cell) {
  if (picture_.isNull()) return;
  // At an edge the cursor stays put but both signals still go out, so the same cell is reported
  // again. cellHovered must come first: the panel speaks the text that its handler has just
  // written.
  cursor_ = QPoint(std::clamp(cell.x(), 0, picture_.width() - 1),
                   std::clamp(cell.y(), 0, picture_.height() - 1));
  update();
  emit cellHovered(cursor_);
  emit cursorMoved(cursor_);
}

void PictureView::keyPressEvent(QKeyEvent* event) {
  // Page keys move by a tenth of the picture, so that a large grid is crossed in a few steps.
  const int page = std::max(1, picture_.width() / 10);
  switch (event->key()) {
    case Qt::Key_Left:
      return moveCursor(cursor_ - QPoint(1, 0));
    case Qt::Key_Right:
      return moveCursor(cursor_ + QPoint(1, 0));
    case Qt::Key_Up:
      return moveCursor(cursor_ - QPoint(0, 1));
    case Qt::Key_Down:
      return moveCursor(cursor_ + QPoint(0, 1));
    case Qt::Key_PageUp:
      return moveCursor(cursor_ - QPoint(0, page));
    case Qt::Key_PageDown:
      return moveCursor(cursor_ + QPoint(0, page));
    case Qt::Key_Home:
      return moveCursor(QPoint(0, cursor_.y()));
    case Qt::Key_End:
      // With no picture this column is -1, which does no harm because moveCursor returns before
      // using it.
      return moveCursor(QPoint(picture_.width() - 1, cursor_.y()));
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & Qt::ShiftModifier) {
        emit lineChosen(Qt::Vertical, cursor_.x());
      } else {
        emit lineChosen(Qt::Horizontal, cursor_.y());
      }
      return;
    default:
      // Other keys go to the base class, which lets them travel on to the parent widget.
      QWidget::keyPressEvent(event);
  }
}
