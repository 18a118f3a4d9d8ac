/*
 * Turns each array value into one pixel at the same row and column. The two scans over the data
 * yield the limits that the picture makers take as arguments, so pictures of different arrays can
 * share one scale. Values outside the limits get the end colours.
 */
#include "colourmap.h"

#include <algorithm>
#include <cmath>

ValueRange RangeOf(const lab::Array2D& grid) {
  if (grid.data.empty()) return {};
  const auto [low, high] = std::minmax_element(grid.data.begin(), grid.data.end());
  return {*low, *high};
}

double MagnitudeOf(const lab::Array2D& grid) {
  double magnitude = 0.0;
  for (double v : grid.data) magnitude = std::max(magnitude, std::abs(v));
  return magnitude;
}

QImage GreyPicture(const lab::Array2D& grid, ValueRange range) {
  QImage picture(grid.cols, grid.rows, QImage::Format_Grayscale8);
  const double span = range.high - range.low;
  for (int row = 0; row < grid.rows; ++row) {
    uchar* line = picture.scanLine(row);
    for (int col = 0; col < grid.cols; ++col) {
      // A flat range would divide by zero; 0.5 gives grey 128 instead.
      const double t = span > 0.0 ? (grid(row, col) - range.low) / span : 0.5;
      line[col] = static_cast<uchar>(std::lround(std::clamp(t, 0.0, 1.0) * 255.0));
    }
  }
  return picture;
}

QColor DivergingColour(double t) {
  t = std::clamp(t, -1.0, 1.0);
  // From white towards a saturated blue (negative) or red (positive), linearly in each channel.
  const QColor end = t < 0.0 ? QColor(33, 102, 172) : QColor(178, 24, 43);
  const double a = std::abs(t);
  // At a = 0.5 a channel ending at 178 gives 255 - 38.5 = 216.5, rounded to 217.
  auto mix = [a](int e) { return static_cast<int>(std::lround(255.0 + (e - 255.0) * a)); };
  return QColor(mix(end.red()), mix(end.green()), mix(end.blue()));
}

QImage DivergingPicture(const lab::Array2D& grid, double magnitude) {
  QImage picture(grid.cols, grid.rows, QImage::Format_RGB32);
  for (int row = 0; row < grid.rows; ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int col = 0; col < grid.cols; ++col) {
      // With zero magnitude the whole picture is white.
      const double t = magnitude > 0.0 ? grid(row, col) / magnitude : 0.0;
      line[col] = DivergingColour(t).rgb();
    }
  }
  return picture;
}
