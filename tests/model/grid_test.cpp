/*
 * Checks which cells belong to the disc and how sample values are rounded and cut to a byte. The
 * disc tests tie two descriptions of the same shape together: a test of a single cell and a span
 * of rows for each column, which must agree on the whole grid. The rounding tests go from halves
 * to values far beyond a byte.
 */
#include "grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(InDisc, CountsTheDiscCells) {
  int count = 0;
  for (int i = 0; i < GridSize; ++i)
    for (int j = 0; j < GridSize; ++j) count += InDisc(i, j) ? 1 : 0;
  EXPECT_EQ(count, 12851);
}

TEST(InDisc, Cases) {
  // Half the maximum leaves room for subtracting the centre, while squaring the difference would
  // overflow 64 bits.
  constexpr std::int64_t Big = std::numeric_limits<std::int64_t>::max() / 2;
  constexpr std::int64_t IntMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t IntMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int64_t i, j;
    bool inside;
  } const cases[] = {
      {63, 63, true},      {127, 63, true},         {63, 127, true},    {127, 64, false},
      {128, 63, false},    {63, 128, false},        {-1, 63, true},     {63, -1, true},
      {-1, 62, false},     {0, 52, true},           {0, 51, false},     {0, 74, true},
      {0, 75, false},      {0, 0, false},           {127, 127, false},  {IntMin - 50, 63, false},
      {63, IntMax, false}, {IntMin, IntMin, false}, {Big, -Big, false},
  };
  // The rim belongs to the disc: (127, 63) lies exactly 64 from the centre. In column 0, row 52
  // gives 63² + 11² = 4090, within 64² = 4096, and row 51 gives 4113.
  for (const Case& c : cases) EXPECT_EQ(InDisc(c.i, c.j), c.inside) << c.i << ", " << c.j;
}

TEST(DiscSpan, AgreesWithInDiscOnTheGridAndIsEmptyOffIt) {
  // Column -1 touches the disc at row 63, yet its span must be empty because it is off the grid.
  for (int i : {-3, -1, GridSize, GridSize + 2})
    EXPECT_GT(DiscSpan(i).first, DiscSpan(i).last) << i;
  for (int i = 0; i < GridSize; ++i) {
    const TDiscSpan span = DiscSpan(i);
    for (int j = 0; j < GridSize; ++j) {
      const bool inSpan = j >= span.first && j <= span.last;
      EXPECT_EQ(inSpan, InDisc(i, j)) << i << ", " << j;
    }
  }
  EXPECT_EQ(DiscSpan(0).first, 52);
  EXPECT_EQ(DiscSpan(0).last, 74);
  EXPECT_EQ(DiscSpan(127).first, 63);
  EXPECT_EQ(DiscSpan(127).last, 63);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value, rounded;
  } const cases[] = {{0.5, 0},
                     {1.5, 2},
                     {2.5, 2},
                     {-0.5, 0},
                     {-1.5, -2},
                     {73.50008, 74},
                     {0.49999999999999994, 0},
                     {2483.98, 2484}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Rounding, StoresTheLowEightBits) {
  struct Case {
    double value;
    int stored;
  } const cases[] = {{0.5, 0}, {1.5, 2},       {24.84, 25},     {255.4, 255}, {255.5, 0},
                     {256, 0}, {2483.98, 180}, {1e6 + 0.5, 64}, {1e300, 0},   {9.3e18, 0}};
  // 2483.98 rounds to 2484, and 2484 - 9 * 256 = 180. Values beyond the 64-bit range store 0.
  for (const Case& c : cases) EXPECT_EQ(LowByteOfRounded(c.value), c.stored) << c.value;
}

}  // namespace
