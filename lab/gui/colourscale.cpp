/*
 * Paints a vertical bar with three labels to its right, taking its colours from DivergingColour so
 * that they match the difference picture. A new magnitude is stored and a repaint requested; it
 * changes the labels, while the gradient stays the same.
 */
#include "colourscale.h"

#include "colourmap.h"

#include <QLocale>
#include <QPainter>

ColourScale::ColourScale(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void ColourScale::setMagnitude(double magnitude) {
  magnitude_ = magnitude;
  setAccessibleDescription(tr("Шкала разности: от −%1 (синий) через 0 (белый) до +%1 (красный)")
                               .arg(QLocale().toString(magnitude_, 'g', 3)));
  updateGeometry();
  update();
}

QSize ColourScale::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // Measured on a fixed sample, so the width does not depend on the magnitude; 24 covers the bar
  // (14), the gap (4) and 6 spare.
  return {metrics.horizontalAdvance(QStringLiteral("−0.000e-00")) + 24, 160};
}

QSize ColourScale::minimumSizeHint() const { return {sizeHint().width(), 64}; }

void ColourScale::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  // Half a text height is left at each end for the labels centred there.
  const int top = metrics.height() / 2;
  const int bottom = height() - metrics.height() / 2;
  const int barWidth = 14;
  QLinearGradient gradient(0, top, 0, bottom);
  for (int step = 0; step <= 10; ++step) {
    // Step 0 gives t = 1 (red, top), step 5 white, step 10 t = -1 (blue).
    gradient.setColorAt(step / 10.0, DivergingColour(1.0 - step / 5.0));
  }
  const QRect bar(0, top, barWidth, bottom - top);
  painter.fillRect(bar, gradient);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(bar.adjusted(0, 0, -1, -1));
  const QLocale locale;
  auto label = [&](double value, int y) {
    const QString text = value == 0.0 ? QStringLiteral("0")
                                      : (value > 0 ? QStringLiteral("+") : QStringLiteral("−")) +
                                            locale.toString(std::abs(value), 'g', 3);
    painter.drawText(QPoint(barWidth + 4, y + metrics.ascent() / 2 - 1), text);
  };
  label(magnitude_, top);
  label(0.0, (top + bottom) / 2);
  label(-magnitude_, bottom);
}
