// The lab window's size and place on screens of several sizes: the first time, and restored from
// another screen.
#include "windowgeometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One screen and the result wanted on it. An expected place without a value means that no position
// is returned, which is the answer where the wanted or minimum size fits together with its frame.
struct FirstCase {
  const char* what;
  QRect available;
  QSize minimum;
  FirstGeometry expected;
};

// GoogleTest finds this overload through the argument's namespace, so a failing case is reported
// by its description instead of by the bytes of the struct.
void PrintTo(const FirstCase& c, std::ostream* out) { *out << c.what; }

// The frame of every case: 8 wider and 36 higher than the inside.
const QMargins Frame(4, 30, 4, 6);

class FirstWindowGeometryTable : public ::testing::TestWithParam<FirstCase> {};

// The frame counts against the screen: 1180 x 820 inside needs 1188 x 856 outside, so a height of
// 855 leaves 855 - 36 = 819. When a place is returned it is the frame's corner, centred where
// there is room. On the 1280 x 699 area at (0, 21) the left edge is (1280 - 1188) / 2 = 46 and the
// top stays 21. An axis on which the minimum does not fit starts at the area's own edge.
TEST_P(FirstWindowGeometryTable, FitsTheAvailableAreaWithItsFrameNeverBelowTheMinimum) {
  const FirstCase& c = GetParam();
  const FirstGeometry got = FirstWindowGeometry({1180, 820}, c.minimum, c.available, Frame);
  EXPECT_EQ(got.size, c.expected.size);
  // This has to stop the test on a mismatch, because both optionals are dereferenced below once
  // the returned one holds a value.
  ASSERT_EQ(got.place.has_value(), c.expected.place.has_value());
  if (got.place) {
    EXPECT_EQ(*got.place, *c.expected.place);
  }
}

// 1180 x 820 wanted.
INSTANTIATE_TEST_SUITE_P(
    Screens, FirstWindowGeometryTable,
    ::testing::Values(FirstCase{"fits a 1920 x 1080 screen at 96 dpi",
                                {0, 0, 1920, 1080},
                                {700, 500},
                                {{1180, 820}, {}}},
                      FirstCase{"fits exactly", {0, 0, 1188, 856}, {700, 500}, {{1180, 820}, {}}},
                      FirstCase{"one pixel too short: shrunk and placed",
                                {0, 0, 1188, 855},
                                {700, 500},
                                {{1180, 819}, QPoint(0, 0)}},
                      // 1920 x 1080 at 144 dpi, beneath a panel of 32 device pixels.
                      FirstCase{"1280 x 699 below a panel",
                                {0, 21, 1280, 699},
                                {700, 500},
                                {{1180, 663}, QPoint(46, 21)}},
                      FirstCase{"1920 x 1080 at 192 dpi",
                                {0, 0, 960, 540},
                                {700, 500},
                                {{952, 504}, QPoint(0, 0)}},
                      FirstCase{"a second screen to the right",
                                {1920, 0, 1024, 768},
                                {700, 500},
                                {{1016, 732}, QPoint(1920, 0)}},
                      FirstCase{"narrower than the minimum",
                                {0, 0, 640, 1024},
                                {700, 500},
                                {{700, 820}, QPoint(0, 84)}},
                      FirstCase{"smaller than the minimum",
                                {10, 20, 600, 400},
                                {700, 500},
                                {{700, 500}, QPoint(10, 20)}},
                      FirstCase{"a minimum above the size wanted that fits",
                                {0, 0, 1920, 1080},
                                {1300, 900},
                                {{1300, 900}, {}}},
                      FirstCase{"a minimum above the size wanted that does not fit",
                                {0, 0, 1280, 900},
                                {1300, 900},
                                {{1300, 900}, QPoint(0, 0)}}));

// Both saved and expected describe the inside of the window without its frame, unlike the place in
// the first table. A window in the corner of an area at (0, 0) therefore has its inside at (4,
// 30).
struct RestoredCase {
  const char* what;
  QRect saved;
  QRect available;
  QRect expected;
};

void PrintTo(const RestoredCase& c, std::ostream* out) { *out << c.what; }

class RestoredWindowGeometryTable : public ::testing::TestWithParam<RestoredCase> {};

// The size is limited first and the position afterwards. For 1280 x 800 the inside may be at most
// 1280 - 8 = 1272 by 800 - 36 = 764. A window 800 wide then starts no further right than 1280 - 4
// - 800 = 476. If the minimum is larger than the area, the top left corner is kept inside and the
// window runs over on the right and at the bottom.
TEST_P(RestoredWindowGeometryTable, PullsTheWindowIntoTheAvailableAreaNeverBelowTheMinimum) {
  const RestoredCase& c = GetParam();
  EXPECT_EQ(RestoredWindowGeometry(c.saved, {700, 500}, c.available, Frame), c.expected);
}

// A minimum of 700 x 500.
INSTANTIATE_TEST_SUITE_P(
    Screens, RestoredWindowGeometryTable,
    ::testing::Values(
        RestoredCase{"fits", {100, 100, 1000, 700}, {0, 0, 1920, 1080}, {100, 100, 1000, 700}},
        RestoredCase{"from 1600 x 1000 on 1280 x 800: shrunk into the corner",
                     {61, 55, 1500, 900},
                     {0, 0, 1280, 800},
                     {4, 30, 1272, 764}},
        RestoredCase{"past the right edge: moved left",
                     {1000, 100, 800, 600},
                     {0, 0, 1280, 800},
                     {476, 100, 800, 600}},
        RestoredCase{"title bar under a top panel: moved down",
                     {100, 10, 800, 600},
                     {0, 21, 1280, 699},
                     {100, 51, 800, 600}},
        RestoredCase{"past a second screen's bottom right",
                     {2000, 100, 1000, 700},
                     {1920, 0, 1024, 768},
                     {1940, 62, 1000, 700}},
        RestoredCase{"smaller than the minimum",
                     {300, 300, 900, 700},
                     {10, 20, 600, 400},
                     {14, 50, 700, 500}}));

}  // namespace
