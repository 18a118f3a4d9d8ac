#pragma once

#include <QImage>
#include <QRgb>
#include <functional>
#include <vector>

#include "colour.h"

struct TPen {
  TColor Color = clBlack;
};

struct TBrush {
  TColor Color = clWhite;
};

// A rectangle whose right and bottom edges lie just outside it.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// A fixed-size bitmap and the drawing operations on it. Pixels outside the bitmap are ignored.
// The owner is told once after each change, so that it can schedule one repaint, not one per pixel.
class TCanvas {
 public:
  TCanvas(int width, int height, std::function<void()> changed);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // The colour value of pixel (X, Y), or -1 outside the bitmap.
  TColor Pixels(int X, int Y) const;
  void SetPixels(int X, int Y, TColor colour) {
    if (static_cast<unsigned>(X) < static_cast<unsigned>(FWidth) &&
        static_cast<unsigned>(Y) < static_cast<unsigned>(FHeight)) {
      FBits[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) +
            static_cast<std::size_t>(X)] = RgbOfColour(colour);
      if (!FChanged) Changed();
    }
  }

  TPen Pen;
  TBrush Brush;

  // Makes (X, Y) the current position; draws nothing.
  void MoveTo(int X, int Y);
  // Draws with the pen from the current position to (X, Y), leaving out (X, Y) itself, which
  // becomes the current position.
  void LineTo(int X, int Y);
  // Fills with the brush columns Left to Right - 1 and rows Top to Bottom - 1.
  void FillRect(const TRect& rect);

  // The bitmap as an image over the canvas's own pixels; valid until the next drawing call.
  QImage View() const;
  // Called by the owner once it has repainted.
  void Painted() { FChanged = false; }

 private:
  void Changed();

  int FWidth;
  int FHeight;
  std::vector<QRgb> FBits;
  std::function<void()> FOnChanged;
  bool FChanged = false;
  int FPenX = 0;
  int FPenY = 0;
};
