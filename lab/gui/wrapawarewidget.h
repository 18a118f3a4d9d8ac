#pragma once
// A widget whose smallest height is what its layout needs at the width it has now, the lines of
// its word-wrapped labels counted. A layout's own minimum counts one line of a wrapped label, and
// a QSplitter or a resizable QScrollArea above it asks only for the minimum: without this, a
// narrow page squeezes a long title and clips its lines instead of scrolling.
#include <QWidget>

class WrapAwareWidget : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
