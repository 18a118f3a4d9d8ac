/*
 * Checks where PlaceInside puts a window's top left corner for a given area, one table row per
 * situation, with the row's name printed on a mismatch.
 */
#include "screenarea.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaceInside, KeepsAWindowThatFitsAndMovesOneThatDoesNotByAsLittleAsItTakes) {
  const QRect screen(0, 0, 1280, 1024);
  const QRect belowPanel(0, 32, 1280, 992);
  const QRect second(1280, 0, 1920, 1080);
  struct Case {
    const char* name;
    QRect window, area;
    // An overhanging window ends flush with the area's far edge, as 1280 + 1920 - 809 = 2391 on
    // the second screen; one larger than the area starts at its top left.
    QPoint place;
  } const cases[] = {
      {"fits", {289, 252, 809, 512}, screen, {289, 252}},
      {"fits exactly", {289, 252, 991, 772}, screen, {289, 252}},
      {"one pixel too wide", {289, 252, 992, 512}, screen, {288, 252}},
      {"off the bottom right", {289, 252, 1130, 1029}, {0, 0, 1280, 1100}, {150, 71}},
      {"above the area", {289, 10, 809, 512}, belowPanel, {289, 32}},
      {"larger than the area", {289, 252, 1400, 1100}, belowPanel, {0, 32}},
      {"on a second screen", {3000, 252, 809, 512}, second, {2391, 252}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceInside(c.window, c.area), c.place) << c.name;
}

}  // namespace
