/*
 * Keeps the picture as one array of 32-bit pixels, row after row, and converts colours on the way
 * in and out. The first change calls the owner back through Changed, and FChanged then holds back
 * further calls until the owner calls Painted. View shares the array without copying it, so the
 * canvas must outlive the image.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

TCanvas::TCanvas(int width, int height, std::function<void()> changed)
    : FWidth(std::max(width, 0)),
      FHeight(std::max(height, 0)),
      FBits(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight),
            RgbOfColour(clWhite)),
      FOnChanged(std::move(changed)) {}

TColor TCanvas::Pixels(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return -1;
  return ColourOfRgb(FBits[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) +
                           static_cast<std::size_t>(X)]);
}

void TCanvas::Changed() {
  // Set before the callback, so that a call to Painted inside it is not undone.
  FChanged = true;
  if (FOnChanged) FOnChanged();
}

void TCanvas::MoveTo(int X, int Y) {
  FPenX = X;
  FPenY = Y;
}

void TCanvas::LineTo(int X, int Y) {
  // Bresenham's integer line from the current position; the loop stops before the end pixel.
  int x = FPenX;
  int y = FPenY;
  const int dx = std::abs(X - x);
  const int dy = -std::abs(Y - y);
  const int stepX = x < X ? 1 : -1;
  const int stepY = y < Y ? 1 : -1;
  // From (0,0) to (3,1) the error starts at 2 and the pixels set are (0,0), (1,0) and (2,1).
  int error = dx + dy;
  const TColor colour = Pen.Color;
  while (x != X || y != Y) {
    SetPixels(x, y, colour);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
  MoveTo(X, Y);
}

void TCanvas::FillRect(const TRect& rect) {
  const int left = std::max(rect.Left, 0);
  const int top = std::max(rect.Top, 0);
  const int right = std::min(rect.Right, FWidth);
  const int bottom = std::min(rect.Bottom, FHeight);
  if (left >= right || top >= bottom) return;
  const QRgb rgb = RgbOfColour(Brush.Color);
  for (int y = top; y < bottom; ++y) {
    const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth);
    std::fill(FBits.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(left)),
              FBits.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(right)),
              rgb);
  }
  if (!FChanged) Changed();
}

QImage TCanvas::View() const {
  return QImage(reinterpret_cast<const uchar*>(FBits.data()), FWidth, FHeight,
                static_cast<qsizetype>(FWidth) * 4, QImage::Format_RGB32);
}
