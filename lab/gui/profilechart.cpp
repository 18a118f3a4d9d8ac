/*
 * Plots the same row or column of up to three arrays as lines over shared axes. The constructor
 * builds three lasting series, and showProfile only swaps their points, names and the axis ranges.
 * Colours are set apart from the data, at construction and again when the palette changes, so a
 * new theme leaves the plotted points alone.
 */
#include "profilechart.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <limits>

ProfileChart::ProfileChart(QWidget* parent)
    : QChartView(parent), axisX_(new QValueAxis), axisY_(new QValueAxis) {
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->addAxis(axisX_, Qt::AlignBottom);
  chart->addAxis(axisY_, Qt::AlignLeft);
  axisX_->setLabelFormat(QStringLiteral("%d"));
  axisY_->setLabelFormat(QStringLiteral("%.3g"));
  // The order matters: an axis can be attached to a series only after both have been added to the
  // chart.
  for (int i = 0; i < 3; ++i) {
    series_[i] = new QLineSeries(chart);
    chart->addSeries(series_[i]);
    series_[i]->attachAxis(axisX_);
    series_[i]->attachAxis(axisY_);
  }
  setChart(chart);
  setRenderHint(QPainter::Antialiasing);
  setMinimumHeight(240);
  followPalette();
}

void ProfileChart::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) followPalette();
}

void ProfileChart::followPalette() {
  // A window background in the darker half of the 0 to 255 lightness range selects the dark theme.
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  chart()->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
  // The object in the text colour, the reconstructions in blue and red; setTheme resets pens.
  const std::array<QColor, 3> colours{dark ? QColor(Qt::white) : QColor(Qt::black),
                                      QColor(31, 119, 180), QColor(214, 39, 40)};
  for (int i = 0; i < 3; ++i) series_[i]->setPen(QPen(colours[i], i == 0 ? 2.0 : 1.5));
}

void ProfileChart::showProfile(Qt::Orientation orientation, int index,
                               const std::array<const lab::Array2D*, 3>& arrays,
                               const std::array<QString, 3>& names) {
  // The extremes start reversed, so the first value read replaces both.
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  int length = 0;
  for (int i = 0; i < 3; ++i) {
    const lab::Array2D* array = arrays[i];
    QList<QPointF> points;
    // A null or empty array, or an index outside it, leaves the points empty; the replace below
    // then clears that series' old line while the others are still drawn.
    if (array && array->rows > 0 && index >= 0 &&
        index < (orientation == Qt::Horizontal ? array->rows : array->cols)) {
      const int count = orientation == Qt::Horizontal ? array->cols : array->rows;
      points.reserve(count);
      for (int k = 0; k < count; ++k) {
        const double value =
            orientation == Qt::Horizontal ? (*array)(index, k) : (*array)(k, index);
        points.append(QPointF(k, value));
        low = std::min(low, value);
        high = std::max(high, value);
      }
      // Arrays may differ in length; the longest one sets the horizontal axis.
      length = std::max(length, count);
    }
    series_[i]->replace(points);
    series_[i]->setName(names[i]);
  }
  // With nothing to plot, low and high still hold their starting values and cannot serve as a
  // range, so the axes, title and description stay as they were.
  if (length == 0) return;
  // Values from 0 to 2 get a margin of 0.1, an axis from -0.1 to 2.1. A constant profile gets 0.5
  // each way, since its range would otherwise have no height.
  const double margin = high > low ? (high - low) * 0.05 : 0.5;
  axisX_->setRange(0, length - 1);
  axisY_->setRange(low - margin, high + margin);
  chart()->setTitle(orientation == Qt::Horizontal ? tr("Профиль по строке %1").arg(index)
                                                  : tr("Профиль по столбцу %1").arg(index));
  setAccessibleDescription(chart()->title());
}
