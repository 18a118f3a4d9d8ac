#include <gtest/gtest.h>

#include "geometry.h"
#include "objects.h"

namespace lab {
namespace {

// On the program's own 128-cell grid the bumps are the program's three terms: its reference values.
TEST(Objects, BumpsOnTheProgramsGridMatchItsReferenceValues) {
  struct Case {
    double x, y, value;
  };
  for (const Case& c : {Case{0, 0, 67.7027}, Case{20, 20, 121.654}, Case{-20, -20, 109.434},
                        Case{15, -25, 118.403}, Case{18, 17, 124.170}}) {
    EXPECT_NEAR(Bumps(128, c.x, c.y), c.value, 5e-4) << c.x << ", " << c.y;
  }
  // Stretched with the grid: the same place of the disc holds the same value.
  EXPECT_DOUBLE_EQ(Bumps(512, 80, 80), Bumps(128, 20, 20));
}

TEST(Objects, PhantomsAreZeroOutsideTheDiscAndHoldTheirValuesInside) {
  struct Case {
    const char* name;
    double centre;  // value at the grid's centre
    double max;
  };
  for (const Case& c : {Case{"disc", 1.0, 1.0}, Case{"shepp-logan", 0.2, 1.0},
                        Case{"point", 0.0, 1.0}, Case{"bumps", Bumps(96, 0, 0), 124.5}}) {
    const int n = 96;
    const Image image = MakePhantom(ParseObject(c.name), n);
    double max = 0;
    for (int r = 0; r < n; ++r) {
      for (int col = 0; col < n; ++col) {
        if (!InReconstructionDisc(n, r, col)) {
          EXPECT_EQ(image(r, col), 0.0) << c.name;
        }
        max = std::max(max, image(r, col));
      }
    }
    EXPECT_NEAR(image(n / 2, n / 2), c.centre, 1e-12) << c.name;
    EXPECT_LE(max, c.max) << c.name;
    EXPECT_GT(max, 0.99 * (c.name == std::string("bumps") ? 124.0 : c.max)) << c.name;
  }
}

TEST(Objects, TheHeadIsUprightAndThePointSitsRightOfAndAboveTheCentre) {
  const int n = 128;
  const Image head = MakePhantom(ParseObject("shepp-logan"), n);
  // The skull is taller than wide; the three small ellipses lie near the bottom (y = -0.605).
  EXPECT_EQ(head(n / 2 - static_cast<int>(0.9 * 64), n / 2), 1.0);
  EXPECT_EQ(head(n / 2, n / 2 - static_cast<int>(0.9 * 64)), 0.0);
  EXPECT_NEAR(head(n / 2 + static_cast<int>(0.605 * 64), n / 2), 0.3, 1e-12);
  const Image point = MakePhantom(ParseObject("point"), n);
  EXPECT_EQ(point(n / 2 - n / 8, n / 2 + n / 4), 1.0);
}

TEST(Objects, UnknownNamesAreRefused) {
  for (const char* name : {"", "Disc", "shepp_logan", "cube", "picture.jpg"}) {
    EXPECT_THROW(ParseObject(name), std::runtime_error) << name;
  }
}

}  // namespace
}  // namespace lab
