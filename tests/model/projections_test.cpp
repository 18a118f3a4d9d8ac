#include "projections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "modelstate.h"
#include "testobject.h"

namespace {

TRaySum RayOf(int k, int n) {
  const double theta = ProjectionAngle(k);
  return RaySum(std::cos(theta), std::sin(theta), n);
}

class ProjectionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { FillProjections(table_); }
  static double At(int k, int n) { return table_[k - 1][n]; }
  static TProjectionTable table_;
};
TProjectionTable ProjectionsTest::table_;

TEST_F(ProjectionsTest, ReferenceSums) {
  struct Case {
    int k, n;
    double sum, tolerance;
    int runs;
  } const cases[] = {
      {1, 0, 90.4651, 5e-5, 12},    {6, 0, 285.0841, 5e-5, 12},   {6, 127, 1.2040, 5e-5, 1},
      {2, 63, 6956.7797, 5e-5, 64}, {3, 63, 5576.6668, 5e-5, 65}, {12, 48, 9941.3576, 5e-5, 63},
      {10, 127, 0.594176, 5e-7, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(At(c.k, c.n), c.sum, c.tolerance) << c.k << ", " << c.n;
    const TRaySum ray = RayOf(c.k, c.n);
    EXPECT_EQ(ray.sum, At(c.k, c.n)) << c.k << ", " << c.n;
    EXPECT_EQ(ray.runs, c.runs) << c.k << ", " << c.n;
  }
}

TEST_F(ProjectionsTest, LoopRunsPerRay) {
  struct Case {
    int n, runs;
  } const cases[] = {{0, 12}, {1, 16}, {62, 64}, {64, 64}, {126, 12}, {127, 1}};
  for (int k = 1; k <= ProjectionCount; ++k)
    for (const Case& c : cases) EXPECT_EQ(RayOf(k, c.n).runs, c.runs) << k << ", " << c.n;
}

TEST_F(ProjectionsTest, CentralRayStopsEarlyAtFourAngles) {
  // The accumulated walker lands a few units in the last place beyond the rim at 30, 60, 120 and
  // 150 degrees, so the strict test stops it one run before the exact count.
  for (int k = 1; k <= ProjectionCount; ++k) {
    const bool early = k == 2 || k == 4 || k == 8 || k == 10;
    EXPECT_EQ(RayOf(k, 63).runs, early ? 64 : 65) << k;
    int total = 0;
    for (int n = 0; n < GridSize; ++n) total += RayOf(k, n).runs;
    EXPECT_EQ(total, early ? 6489 : 6490) << k;
  }
}

TEST_F(ProjectionsTest, ExtremesAndTotals) {
  double smallest = 1e300, largest = -1e300;
  int largestK = 0, largestN = 0;
  for (int k = 1; k <= ProjectionCount; ++k) {
    const auto& row = table_[k - 1];
    EXPECT_EQ(std::min_element(row.begin(), row.end()) - row.begin(), 127) << k;
    const double total = std::accumulate(row.begin(), row.end(), 0.0);
    EXPECT_GE(total, 518376) << k;
    EXPECT_LE(total, 519033) << k;
    for (int n = 0; n < GridSize; ++n) {
      smallest = std::min(smallest, At(k, n));
      if (At(k, n) > largest) largest = At(k, n), largestK = k, largestN = n;
    }
  }
  EXPECT_NEAR(smallest, 0.594176, 5e-7);
  EXPECT_EQ(smallest, At(10, 127));
  EXPECT_EQ(largestK, 12);
  EXPECT_EQ(largestN, 48);
}

TEST_F(ProjectionsTest, WalkersRunAlongTheRayDirection) {
  // At 90 degrees ray n is the row y = n - 63 and the extra sample lies towards +x; at 180 degrees
  // it is the column x = 63 - n and the extra sample lies upwards. Summing the same samples in
  // another order agrees to rounding; the mirrored direction would not.
  struct Case {
    int k, n;
  } const cases[] = {{6, 0}, {6, 20}, {6, 90}, {12, 30}, {12, 48}, {12, 110}};
  for (const Case& c : cases) {
    const int t = c.n - GridCentre;
    const TRaySum ray = RayOf(c.k, c.n);
    const int s = ray.runs - 1;
    double sum = 0.0;
    for (int step = -s; step <= s + 1; ++step) sum += c.k == 6 ? Gauss(step, t) : Gauss(-t, step);
    EXPECT_NEAR(ray.sum, sum, 1e-9 * sum) << c.k << ", " << c.n;
  }
}

TEST_F(ProjectionsTest, MakeProjectionsFillsTheModelState) {
  MakeProjections();
  EXPECT_EQ(Projections, table_);
}

}  // namespace
