/*
 * Checks a small bitmap canvas with a pen, a brush and a current position, mostly by comparing the
 * set of pixels that are not white with the expected set. Lines start at the current position and
 * move it to their end, and rectangles are filled with the brush. A callback given at construction
 * reports changes, and Painted() must be called before the next report can come.
 */
#include "canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using TPixelSet = std::set<std::pair<int, int>>;

// The pixels of canvas that are not white.
TPixelSet Drawn(const TCanvas& canvas) {
  TPixelSet drawn;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.Pixels(x, y) != clWhite) drawn.insert({x, y});
    }
  }
  return drawn;
}

TEST(Canvas, StartsWhiteAndKeepsColourValuesAsGiven) {
  TCanvas canvas(4, 3, {});
  EXPECT_EQ(Drawn(canvas), TPixelSet{});
  // Red in the lowest byte; a value past 255 carries into green.
  struct Case {
    TColor colour;
    QRgb rgb;
  } const cases[] = {
      {0, qRgb(0, 0, 0)},      {136, qRgb(136, 0, 0)},        {248, qRgb(248, 0, 0)},
      {400, qRgb(0x90, 1, 0)}, {0xFFFF00, qRgb(0, 255, 255)}, {0x123456, qRgb(0x56, 0x34, 0x12)}};
  // 400 is 0x190, so red gets 0x90 and green gets 1. Reading the pixel must still return the
  // colour as it was set.
  for (const Case& c : cases) {
    canvas.SetPixels(1, 1, c.colour);
    EXPECT_EQ(canvas.Pixels(1, 1), c.colour);
    EXPECT_EQ(canvas.View().pixel(1, 1), c.rgb) << c.colour;
  }
}

TEST(Canvas, IgnoresPixelsOutsideTheBitmap) {
  TCanvas canvas(4, 3, {});
  for (const auto& [x, y] : TPixelSet{{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {-100000, 5}}) {
    canvas.SetPixels(x, y, clBlack);
    // -1 marks a position outside the bitmap.
    EXPECT_EQ(canvas.Pixels(x, y), -1);
  }
  EXPECT_EQ(Drawn(canvas), TPixelSet{});
}

TEST(Canvas, ReportsAChangeOnceUntilPainted) {
  int reports = 0;
  TCanvas canvas(4, 4, [&] { ++reports; });
  canvas.SetPixels(0, 0, clBlack);
  canvas.SetPixels(1, 0, clBlack);
  canvas.SetPixels(9, 9, clBlack);
  // The second pixel adds no report because the first is still waiting to be painted.
  EXPECT_EQ(reports, 1);
  canvas.Painted();
  canvas.FillRect({0, 0, 2, 2});
  EXPECT_EQ(reports, 2);
}

TEST(Canvas, LineToLeavesOutItsEndPixelAndMovesThere) {
  struct Case {
    int x0, y0, x1, y1;
    TPixelSet pixels;
  } const cases[] = {
      {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}}}, {4, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},
      {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}}}, {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}}}, {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}},
      {5, 5, 4, 2, {{5, 5}, {5, 4}, {4, 3}}}, {2, 2, 2, 2, {}},
  };
  for (const Case& c : cases) {
    TCanvas canvas(6, 6, {});
    canvas.MoveTo(c.x0, c.y0);
    EXPECT_EQ(Drawn(canvas), TPixelSet{});
    // The longer axis advances by one pixel and the other is rounded. From (0, 0) to (3, 1) the
    // heights 0.33 and 0.67 give rows 0 and 1.
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(Drawn(canvas), c.pixels) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    // The next line starts where this one ended, so a polyline draws each corner once.
    canvas.Pen.Color = clRed;
    canvas.LineTo(c.x0, c.y0);
    // A line of no length draws nothing, not even its start, so there is no corner to look at.
    if (c.x0 != c.x1 || c.y0 != c.y1) {
      EXPECT_EQ(canvas.Pixels(c.x1, c.y1), clRed);
    }
  }
}

TEST(Canvas, LinesAreClippedToTheBitmap) {
  TCanvas canvas(3, 3, {});
  canvas.MoveTo(-2, 1);
  // The start lies outside the bitmap, and the visible part must still be drawn.
  canvas.LineTo(6, 1);
  EXPECT_EQ(Drawn(canvas), (TPixelSet{{0, 1}, {1, 1}, {2, 1}}));
}

TEST(Canvas, FillRectExcludesRightAndBottomAndClips) {
  struct Case {
    TRect rect;
    TPixelSet pixels;
  } const cases[] = {
      {{1, 1, 3, 2}, {{1, 1}, {2, 1}}},
      {{2, 2, 2, 4}, {}},
      {{-5, -5, 1, 1}, {{0, 0}}},
      {{3, 2, 10, 10}, {{3, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    TCanvas canvas(4, 4, {});
    canvas.Brush.Color = clBlack;
    // Equal left and right edges give an empty rectangle, and {3, 2, 10, 10} is cut to column 3,
    // rows 2 and 3.
    canvas.FillRect(c.rect);
    EXPECT_EQ(Drawn(canvas), c.pixels) << c.rect.Left << "," << c.rect.Top;
  }
}

TEST(Canvas, DefaultPenIsBlackAndBrushWhite) {
  TCanvas canvas(4, 4, {});
  canvas.Brush.Color = clBlack;
  // The canvas starts white, so it is made black first. Otherwise filling with the default white
  // brush would show nothing.
  canvas.FillRect({0, 0, 4, 4});
  canvas.Brush = TBrush{};
  canvas.FillRect({0, 0, 2, 4});
  EXPECT_EQ(canvas.Pixels(1, 1), clWhite);
  EXPECT_EQ(canvas.Pixels(2, 1), clBlack);
  EXPECT_EQ(TPen{}.Color, clBlack);
}

}  // namespace
