#include "image.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TImage::TImage(QWidget* parent) : QWidget(parent), TControl(this) { setMouseTracking(true); }

TImage::~TImage() = default;

TCanvas* TImage::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TCanvas>(width(), height(), [this] { update(); });
    update();
  }
  return FCanvas.get();
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  if (!FCanvas) return;
  QPainter painter(this);
  painter.drawImage(0, 0, FCanvas->View());
  FCanvas->Painted();
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const int x = static_cast<int>(std::floor(at.x()));
  const int y = static_cast<int>(std::floor(at.y()));
  FireEvent(OnMouseMove, this, TShiftState{event->modifiers(), event->buttons()}, x, y);
}
