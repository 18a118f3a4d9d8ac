#include "wrapawarewidget.h"

#include <QLayout>
#include <QResizeEvent>

#include <algorithm>

QSize WrapAwareWidget::minimumSizeHint() const {
  QSize size = QWidget::minimumSizeHint();
  if (layout() && layout()->hasHeightForWidth()) {
    size.setHeight(std::max(size.height(), layout()->totalMinimumHeightForWidth(width())));
  }
  return size;
}

void WrapAwareWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width wraps the labels anew: the parent asks again for the smallest height.
  if (event->size().width() != event->oldSize().width()) updateGeometry();
}
