/*
 * Checks the scaling arithmetic against tables of worked numbers, for a design resolution of 144
 * ppi and a design text height of 20. A scale is a fraction of measured over designed text height;
 * it is chosen first, then applied to single values and to whole bounds, while font heights scale
 * by resolution instead.
 */
#include "scaling.h"

#include <gtest/gtest.h>

namespace {

// At 192 ppi the result is 25/20 and not 192/144: the resolution only decides whether to scale,
// and the text height decides by how much.
TEST(LayoutScale, FollowsTheMeasuredTextHeightOffTheDesignResolution) {
  struct Case {
    int screenPpi, measured;
    TLayoutScale scale;
  } const cases[] = {
      {144, 19, {1, 1}},   // design resolution: never scaled, whatever the font measures
      {144, 20, {1, 1}},   //
      {96, 20, {1, 1}},    // another resolution, but "0" measures as designed
      {96, 13, {13, 20}},  // DejaVu Sans at 11 pixels
      {96, 14, {14, 20}},  //
      {192, 25, {25, 20}}, {120, 16, {16, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutScale(c.screenPpi, 144, c.measured, 20), c.scale)
        << c.screenPpi << " ppi, measured " << c.measured;
  }
}

// Below or at 144 ppi the code's scale is 1/1 even if the layout shrinks; above it, both are the
// same.
TEST(LayoutScale, TheCodesNumbersScaleOnlyAboveTheDesignResolution) {
  struct Case {
    int screenPpi;
    TLayoutScale layout, code;
  } const cases[] = {
      {96, {14, 20}, {1, 1}},    {120, {16, 20}, {1, 1}},   {144, {1, 1}, {1, 1}},
      {168, {23, 20}, {23, 20}}, {288, {40, 20}, {40, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeScale(c.screenPpi, 144, c.layout), c.code) << c.screenPpi << " ppi";
  }
}

// The height is multiplied by ppi / 144 and keeps its sign. The two halves round in opposite
// directions, -4.5 to -4 and -13.5 to -14, so neither truncating nor rounding away from zero
// passes.
TEST(LayoutScale, ScaledFontHeightRoundsHalfToEven) {
  struct Case {
    int height, ppi, expected;
  } const cases[] = {
      {-16, 144, -16}, {-16, 96, -11},   // -10.67
      {-16, 192, -21},                   // -21.33
      {-16, 108, -12},                   // -12 exactly
      {-24, 96, -16},  {-18, 120, -15},  // -15 exactly
      {-9, 72, -4},                      // -4.5: to the even neighbour
      {-27, 72, -14},                    // -13.5: to the even neighbour
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledFontHeight(c.height, c.ppi, 144), c.expected) << c.height << " at " << c.ppi;
  }
}

// At 13/20, 10 gives 6.5 and becomes 6, while 30 gives 19.5 and becomes 20. A default scale
// changes nothing.
TEST(LayoutScale, ApplyRoundsHalfToEven) {
  const TLayoutScale scale{13, 20};
  struct Case {
    int value, expected;
  } const cases[] = {{0, 0},   {8, 5},     {10, 6},   {30, 20},
                     {50, 32}, {807, 525}, {-10, -6}, {-30, -20}};
  for (const Case& c : cases) EXPECT_EQ(scale.Apply(c.value), c.expected) << c.value;
  EXPECT_EQ(TLayoutScale{}.Apply(385), 385);
}

// Both edges are rounded and the size is their difference, so controls that share an edge still
// share it: 240 + 129 and 208 + 161 both end at 369, which becomes 240. The height 41 from top 392
// becomes 281 - 255 = 26, where scaling it alone would give 27.
TEST(LayoutScale, ScalesEdgesAndTakesSizesAsDifferences) {
  const TLayoutScale scale{13, 20};
  struct Case {
    TBounds design, scaled;
  } const cases[] = {
      {{8, 8, 385, 441}, {5, 5, 250, 287}},
      {{240, 408, 129, 28}, {156, 265, 84, 18}},
      {{208, 392, 161, 41}, {135, 255, 105, 26}},
      {{16, 22, 356, 356}, {10, 14, 232, 232}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleBounds(c.design, scale), c.scaled)
        << c.design.Left << "," << c.design.Top << " " << c.design.Width << "x" << c.design.Height;
  }
}

}  // namespace
