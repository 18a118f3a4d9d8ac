#pragma once
// The diverging map's scale beside the difference: a bar from −magnitude (blue) through 0
// (white) to +magnitude (red), with its three values written beside it.
#include <QWidget>

class ColourScale : public QWidget {
  Q_OBJECT
 public:
  explicit ColourScale(QWidget* parent = nullptr);
  void setMagnitude(double magnitude);
  double magnitude() const { return magnitude_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double magnitude_ = 0.0;
};
