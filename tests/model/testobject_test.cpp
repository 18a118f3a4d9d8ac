/*
 * Checks the test object, a smooth function of two coordinates, and the byte image sampled from
 * it. A cell's coordinates are its indices less the centre 63, its sample is the rounded function
 * value, and cells outside the disc hold 0. The image is filled once for the fixture and then only
 * read, both cell by cell and through figures over the whole image.
 */
#include "testobject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "modelstate.h"

namespace {

TEST(Gauss, ReferenceValues) {
  struct Case {
    double x, y, value, tolerance;
  } const cases[] = {
      {0, 0, 67.7027, 5e-5},     {20, 20, 121.654, 5e-4}, {-20, -20, 109.434, 5e-4},
      {15, -25, 118.403, 5e-4},  {18, 17, 124.170, 5e-4}, {55, -32, 0.0729, 5e-5},
      {-15, -5, 73.50008, 5e-6},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Gauss(c.x, c.y), c.value, c.tolerance) << c.x << ", " << c.y;
}

TEST(Gauss, IsTheSameAtEveryCall) {
  const double first = Gauss(3.25, -7.5);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(Gauss(3.25, -7.5), first);
}

class SourceImageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    image_.fill({});
    for (auto& column : image_) column.fill(0xAB);  // every cell must be overwritten
    FillSourceImage(image_);
  }
  static TSampleImage image_;
};
TSampleImage SourceImageTest::image_;

TEST_F(SourceImageTest, ReferenceCells) {
  struct Case {
    int i, j, sample;
  } const cases[] = {{63, 63, 68},  {83, 83, 122}, {43, 43, 109}, {78, 38, 118},
                     {81, 80, 124}, {48, 58, 74},  {118, 31, 0},  {0, 0, 0},
                     {0, 127, 0},   {127, 0, 0},   {127, 127, 0}, {127, 64, 0}};
  // Cell (83, 83) is the point (20, 20), where Gauss gives 121.654, stored as 122. Cell (127, 64)
  // lies just outside the disc and holds 0.
  for (const Case& c : cases) EXPECT_EQ(image_[c.i][c.j], c.sample) << c.i << ", " << c.j;
}

TEST_F(SourceImageTest, Statistics) {
  long sum = 0;
  int zeroDiscCells = 0;
  int largest = -1;
  int largestCount = 0;
  bool occurs[256] = {};
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      const int v = image_[i][j];
      sum += v;
      if (!InDisc(i, j)) {
        EXPECT_EQ(v, 0) << i << ", " << j;
        continue;
      }
      occurs[v] = true;
      if (v == 0) ++zeroDiscCells;
      // A new maximum clears the count before the next line counts the cell itself, so the order
      // of these two lines matters.
      if (v > largest) largest = v, largestCount = 0;
      if (v == largest) ++largestCount;
    }
  }
  EXPECT_EQ(sum, 517828);
  EXPECT_EQ(zeroDiscCells, 326);
  EXPECT_EQ(largest, 124);
  EXPECT_EQ(largestCount, 12);
  // Each value from 0 up to the largest sample must occur somewhere in the disc, so the image has
  // no gaps in its levels.
  for (int v = 0; v <= 124; ++v) EXPECT_TRUE(occurs[v]) << v;
}

TEST_F(SourceImageTest, NoDiscValueLiesNearAHalf) {
  // So neither the rule for halves nor the last bits of Gauss decide any sample.
  double nearest = 1.0;
  int nearestI = -1, nearestJ = -1;
  double smallest = 1e9;
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) continue;
      const double g = Gauss(i - GridCentre, j - GridCentre);
      // The distance of the fractional part from one half: 73.50008 gives 0.00008.
      const double distance = std::fabs(g - std::floor(g) - 0.5);
      if (distance < nearest) nearest = distance, nearestI = i, nearestJ = j;
      smallest = std::min(smallest, g);
    }
  }
  EXPECT_GT(nearest, 5e-5);  // 73.50008 at cell (48, 58)
  EXPECT_EQ(nearestI, 48);
  EXPECT_EQ(nearestJ, 58);
  EXPECT_NEAR(smallest, 0.0729, 5e-5);
}

TEST_F(SourceImageTest, MakeSourceImageFillsTheModelState) {
  MakeSourceImage();
  EXPECT_EQ(SourceImage, image_);
}

}  // namespace
