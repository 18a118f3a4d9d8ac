#include "overlaygeometry.h"

#include <gtest/gtest.h>

#include <numbers>

#include "overlayends.h"
#include "projections.h"

namespace {

TEST(OverlayToScreen, RoundsHalvesToEvenAboutTheOrigin) {
  struct Case {
    double x, y;
    TScreenPoint pixel;
  } const cases[] = {{0, 0, {114, 114}},       {0.5, 0.5, {114, 114}},    {1.5, -1.5, {116, 116}},
                     {-37.5, 37.5, {76, 76}},  {63.6, -63.6, {178, 178}}, {-90, 0, {24, 114}},
                     {0.49, -2.51, {114, 117}}};
  for (const Case& c : cases) EXPECT_EQ(OverlayToScreen(c.x, c.y), c.pixel) << c.x << ", " << c.y;
}

TEST(OverlayFigure, BaselineAndArrowEnds) {
  const std::array<double, GridSize> flat{};
  for (const TOverlayEnds& c : OverlayEnds) {
    const TOverlayFigure f = OverlayFigure(c.K, flat);
    EXPECT_EQ(f.A, c.A) << c.K;
    EXPECT_EQ(f.B, c.B) << c.K;
    EXPECT_EQ(f.Tail, c.Tail) << c.K;
    EXPECT_EQ(f.Tip, c.Tip) << c.K;
    EXPECT_EQ(f.HeadEnd1, c.HeadEnd1) << c.K;
    EXPECT_EQ(f.HeadEnd2, c.HeadEnd2) << c.K;
  }
}

TEST(OverlayFigure, ProfileStandsOnTheBaselineTowardTheDisc) {
  // At 180 degrees the baseline runs 45 * sqrt(2) = 63.64 above the origin (row 50.36, drawn on
  // row 50) from column 178 leftwards; ray sums push the profile down by 0.01 pixel per unit, so
  // the largest sum, 9941.36, reaches row 149.77.
  std::array<double, GridSize> sums{};
  sums[48] = 9941.3576;
  sums[100] = 1000.0;
  const TOverlayFigure f = OverlayFigure(12, sums);
  for (int i = 0; i < GridSize; ++i) {
    const int row = i == 48 ? 150 : i == 100 ? 60 : 50;
    EXPECT_EQ(f.Profile[i].Y, row) << i;
  }
  EXPECT_EQ(f.Profile[0].X, 178);
  EXPECT_EQ(f.Profile[127].X, 51);  // 127/128 of the way: not joined to B
}

}  // namespace
