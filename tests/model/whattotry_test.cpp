// The figures the README's "What the pictures show, and what to try" gives a reader to check on
// the screen: the samples the read-out shows at named points, and the shape of each projection's
// profile. A change to the model that changes them fails here, so the README is corrected with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "grid.h"
#include "modelstate.h"
#include "projections.h"
#include "testobject.h"

namespace {

class WhatToTry : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    MakeSourceImage();
    MakeProjections();
  }
  // The sample the read-out shows at model coordinates (x, y).
  static int Sample(int x, int y) { return SourceImage[x + GridCentre][y + GridCentre]; }
};

TEST_F(WhatToTry, TheReadOutShowsTheSamplesTheReadmeNames) {
  struct Case {
    int x, y, value;
  } const cases[] = {
      // The bumps' tops.
      {17, 17, 124},
      {-20, -20, 109},
      {14, -25, 119},
      {14, -2, 101},
      // Between them, and away from them.
      {0, 0, 68},
      {10, 10, 108},
      {-20, 0, 57},
      {0, -40, 50},
      {-20, 20, 26},
      {40, 0, 29},
      {0, 50, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(Sample(c.x, c.y), c.value) << c.x << ", " << c.y;
}

// The peaks a profile shows: its maxima, of which only those count that the profile falls from
// by at least 2% of its height before it rises to the next (a dip the eye cannot see on a
// profile of a hundred pixels joins two maxima into one peak). Returns each peak's ray offset
// n - 63.
std::vector<int> Peaks(const std::array<double, GridSize>& profile) {
  const double height = *std::max_element(profile.begin(), profile.end());
  const double dip = 0.02 * height;
  std::vector<int> peaks;
  double top = -1;
  int topAt = 0;
  double low = 0;
  bool rising = true;
  for (int n = 0; n < GridSize; ++n) {
    const double v = profile[n];
    if (rising) {
      if (v > top) {
        top = v;
        topAt = n;
      } else if (v < top - dip) {
        peaks.push_back(topAt - GridCentre);
        rising = false;
        low = v;
      }
    } else if (v < low) {
      low = v;
    } else if (v > low + dip) {
      rising = true;
      top = v;
      topAt = n;
    }
  }
  if (rising && top > 0) peaks.push_back(topAt - GridCentre);
  return peaks;
}

TEST_F(WhatToTry, EachProfileHasTheReadmesNumberOfPeaks) {
  // At 60 to 90 degrees the upper-right bump makes one peak and the two lower bumps, on nearly
  // the same rays, the other; at 45 degrees the upper-right bump is only a shoulder, and at every
  // other angle the bumps' rays overlap into one peak.
  struct Case {
    int angle;
    std::vector<int> peaks;
  } const cases[] = {
      {15, {9}},  {30, {2}},   {45, {-18}}, {60, {-23, 24}}, {75, {-23, 22}}, {90, {-20, 17}},
      {105, {0}}, {120, {-3}}, {135, {-3}}, {150, {-9}},     {165, {-18}},    {180, {-15}},
  };
  for (const Case& c : cases) {
    const int k = c.angle / 15;
    EXPECT_EQ(Peaks(Projections[k - 1]), c.peaks) << c.angle << " degrees";
  }
}

}  // namespace
