#pragma once

#include <QWidget>
#include <memory>

#include "canvas.h"
#include "control.h"
#include "events.h"

// A picture: shows its bitmap unscaled with the bitmap's pixel (0, 0) at its top-left corner;
// where the control is larger, the parent's background shows. It has no bitmap until the first
// use of Canvas, which creates a white one of the control's size at that moment; the bitmap keeps
// that size. A change to the bitmap is repainted once control returns to the event loop.
class TImage : public QWidget, public TControl {
 public:
  explicit TImage(QWidget* parent = nullptr);
  ~TImage() override;

  TCanvas* Canvas();
  bool HasBitmap() const { return FCanvas != nullptr; }

  // What the picture shows now, in words, for assistive technology (which is told of the change).
  void SetDescription(const QString& description);

  // Pointer movements over the picture, and outside it while the left button pressed on it is
  // held (the left button captures the pointer; the others do not); X and Y are in the picture's
  // own coordinates.
  TMouseMoveEvent OnMouseMove;
  bool BindEvent(const QByteArray& event, const THandlerMethod& handler) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::unique_ptr<TCanvas> FCanvas;
  bool FCaptured = false;
};
