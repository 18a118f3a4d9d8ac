#include "image.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <limits>

#include "handlers.h"

TImage::TImage(QWidget* parent) : QWidget(parent), TControl(this) { setMouseTracking(true); }

TImage::~TImage() = default;

TCanvas* TImage::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>(width(), height(), [this] { update(); });
    update();
  }
  return FCanvas.get();
}

void TImage::SetDescription(const QString& description) { setAccessibleDescription(description); }

void TImage::paintEvent(QPaintEvent* /*event*/) {
  if (!FCanvas) return;
  QPainter painter(this);
  painter.drawImage(0, 0, FCanvas->View());
  FCanvas->Painted();
}

namespace {

// The pixel column or row of a pointer coordinate, held within the range of int: a synthetic
// event may report a position no int can hold.
int PixelCoordinate(double value) {
  const double pixel = std::floor(value);
  if (!(pixel >= static_cast<double>(std::numeric_limits<int>::min())))
    return std::numeric_limits<int>::min();
  if (pixel > static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(pixel);
}

}  // namespace

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FCaptured = true;
  QWidget::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FCaptured = false;
  QWidget::mouseReleaseEvent(event);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const int x = PixelCoordinate(at.x());
  const int y = PixelCoordinate(at.y());
  // Qt sends the moves outside the picture to it while any button pressed on it is held; only
  // the left button's capture reports them.
  const bool over = x >= 0 && y >= 0 && x < width() && y < height();
  if (!over && !(FCaptured && (event->buttons() & Qt::LeftButton))) return;
  FireEvent(OnMouseMove, this, TShiftState{event->modifiers(), event->buttons()}, x, y);
}

bool TImage::BindEvent(const QByteArray& event, const THandlerMethod& handler) {
  if (event != "OnMouseMove") return false;
  OnMouseMove = handler.MouseMove();
  return true;
}
