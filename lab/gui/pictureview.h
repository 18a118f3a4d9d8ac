#pragma once
// Paints one finished picture, its pixels square and crisp: enlarged by the largest whole factor
// that fits (nearest neighbour), reduced smoothly only when the picture is larger than the
// panel; in a PictureScaleGroup, by the factor the group's pictures share. It turns the pointer and
// the keyboard into cells: the pointer's cell and the keyboard's cell cursor (arrow keys, Home,
// End) are reported for the read-out, a click or Enter chooses the cell's row for the profile,
// Shift with it the column.
#include <QImage>
#include <QLayoutItem>
#include <QPointer>
#include <QWidget>

#include <optional>

class PictureScaleGroup;

class PictureView : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);

  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  // The row (horizontal line) or column (vertical line) drawn across the picture, if any.
  void setMarkedLine(Qt::Orientation orientation, int index);
  void clearMarkedLine();

  // The cell under a point of the widget, if the point is on the picture.
  std::optional<QPoint> cellAt(QPointF position) const;
  // Where the picture is drawn, in the widget's coordinates.
  QRectF pictureRect() const;
  // Device pixels per cell at which the picture alone would fill the widget: whole when at
  // least 1, so that a high-dpi screen keeps the cells square and crisp.
  double fittingFactor() const;
  QPoint cursorCell() const { return cursor_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }

 signals:
  // The cell whose value the read-out shows (x = column, y = row), or none.
  void cellHovered(QPoint cell);
  // The keyboard moved the cell cursor to `cell` (reported by cellHovered as well).
  void cursorMoved(QPoint cell);
  void hoverLeft();
  void lineChosen(Qt::Orientation orientation, int index);
  // The picture took the keyboard's focus (also by a click): it is the one copy and export use.
  void focused();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  friend class PictureScaleGroup;
  void moveCursor(QPoint cell);

  QPointer<PictureScaleGroup> group_;
  QImage picture_;
  QPoint cursor_;
  std::optional<Qt::Orientation> markedOrientation_;
  int markedIndex_ = 0;
};

// The view's place in a layout. The view prefers a square, and Qt's item counts a widget's height
// for its width as its least height too: a page's smallest height would then hold every picture
// square at its full width. Here the least height stays the view's minimum.
class PictureViewItem : public QWidgetItem {
 public:
  explicit PictureViewItem(PictureView* view) : QWidgetItem(view) {}
  int minimumHeightForWidth(int width) const override;
};
