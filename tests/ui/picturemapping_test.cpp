/*
 * Checks the pixel and colour mappings against worked tables, so a changed offset, axis direction
 * or factor fails on a named input.
 */
#include "picturemapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(PictureMapping, ToScreenPutsCellsWithJUpwards) {
  struct Case {
    int i, j;
    TScreenPoint pixel;
  } const cases[] = {{0, 0, {50, 177}},     {127, 127, {177, 50}}, {63, 63, {113, 114}},
                     {127, 63, {177, 114}}, {0, 52, {50, 125}},    {0, 74, {50, 103}}};
  for (const Case& c : cases) EXPECT_EQ(ToScreen(c.i, c.j), c.pixel) << c.i << ", " << c.j;
}

// ToScreen(63, 63) is (113, 114), but FromScreen(113, 114) gives row 178 - 114 = 64, so a round
// trip moves up one row.
TEST(PictureMapping, FromScreenReportsTheCellAboveTheOneDrawnThere) {
  constexpr std::int64_t big = std::numeric_limits<int>::max();
  // 178 - small is 2147483826, beyond int, so 32-bit arithmetic would fail here.
  constexpr std::int64_t small = std::numeric_limits<int>::min();
  struct Case {
    std::int64_t x, y;
    TGridCell cell;
  } const cases[] = {
      {113, 115, {63, 63}}, {113, 114, {63, 64}},
      {60, 100, {10, 78}},  {177, 115, {127, 63}},
      {49, 115, {-1, 63}},  {113, 179, {63, -1}},
      {0, 0, {-50, 178}},   {big, small, {big - 50, 178 - small}},
  };
  for (const Case& c : cases) EXPECT_EQ(FromScreen(c.x, c.y), c.cell) << c.x << ", " << c.y;
}

// From 128 up the double outgrows the red byte: 200 gives 400 = 0x190.
TEST(PictureMapping, SampleColourIsTwiceTheSampleRedFirst) {
  struct Case {
    std::uint8_t sample;
    TColor colour;
  } const cases[] = {{0, 0}, {68, 136}, {124, 248}, {127, 254}, {128, 0x100}, {200, 0x190}};
  for (const Case& c : cases) EXPECT_EQ(SampleColour(c.sample), c.colour) << int{c.sample};
}

}  // namespace
