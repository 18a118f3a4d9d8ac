/*
 * Checks the reconstruction of an image from its twelve projections against a slow, plain version
 * and against results worked out by hand. Both versions sum for each disc cell the projection
 * values of the rays through it, subtract a mean level and store the scaled rest as a byte. The
 * tests feed them the real projections, random tables, a single lit ray and a flat table. The
 * mapping from cell to ray is tested by itself, and the last test runs the variant that works on
 * the global model state.
 */
#include "reconstruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "modelstate.h"

namespace {

// The reconstruction written in the plainest order: sine and cosine evaluated anew for every
// cell and projection, every cell of the square visited and tested. The fast version must agree
// with it bit for bit.
double StraightReconstruct(const TProjectionTable& table, std::uint8_t mode, TSampleImage& image,
                           double* smallestD = nullptr, double* largestD = nullptr) {
  // Static storage keeps these 128 KiB off the stack. Values from an earlier call remain, which
  // does no harm because each disc cell is reset before it is summed and other cells are not read.
  static double accum[GridSize][GridSize];
  const double delta = 15.0 * std::numbers::pi / 180.0;
  double total = 0.0;
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) continue;
      accum[i][j] = 0.0;
      for (int k = 1; k <= 12; ++k) {
        // Mode 2 uses the six odd projections only, that is 15, 45, 75 degrees and so on.
        if (mode == 2 && k % 2 == 0) continue;
        const double phi = k * delta;
        const double t = std::cos(phi) * (i - 63) + std::sin(phi) * (j - 63);
        // Halves go to the even neighbour in the default rounding mode. Within the disc t lies
        // between -64 and 64, so n runs from -1 to 127.
        const int n = static_cast<int>(std::nearbyint(t)) + 63;
        // Ray -1 has no entry in the table, so a rim cell that falls on it gets nothing from this
        // projection.
        if (n >= 0) accum[i][j] = accum[i][j] + table[k - 1][n];
      }
      // Scaling the finished sum, not each term, is part of the order of operations that the
      // bitwise comparison depends on.
      accum[i][j] = accum[i][j] * 0.01;
      total = total + accum[i][j];
    }
  }
  // The divisor is the whole square, 128 * 128, although only disc cells were added. The level is
  // therefore lower than the average over the disc.
  const double mean = total / 16384;
  if (smallestD) *smallestD = 1e300;
  if (largestD) *largestD = -1e300;
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) continue;
      const double d = accum[i][j] - mean;
      if (smallestD) *smallestD = std::min(*smallestD, d);
      if (largestD) *largestD = std::max(*largestD, d);
      if (d > 0) {
        // The factor is 0.25 in mode 1 and 0.5 in mode 2, which makes up for half as many
        // projections. Large values wrap instead of saturating: 2484 is stored as 180.
        image[i][j] = static_cast<std::uint8_t>(
            static_cast<long long>(std::nearbyint(d * 0.25 * mode)) & 0xFF);
      } else {
        image[i][j] = 0;
      }
    }
  }
  return mean;
}

// A known value in every cell lets a test tell the cells that were written from those left alone.
TSampleImage Filled(std::uint8_t value) {
  TSampleImage image;
  for (auto& column : image) column.fill(value);
  return image;
}

class ReconstructionTest : public testing::Test {
 protected:
  // The table is computed once for all tests of the fixture, so they must not change it.
  static void SetUpTestSuite() { FillProjections(table_); }
  static TProjectionTable table_;
};
TProjectionTable ReconstructionTest::table_;

TEST_F(ReconstructionTest, TestObjectInBothModes) {
  struct Case {
    std::uint8_t mode;
    double meanLevel, smallestD, largestD;
    int largest, zeroDiscCells;
  } const cases[] = {{1, 443.65, -162.4, 458.9, 115, 4162}, {2, 221.82, -96.0, 227.8, 114, 4153}};
  for (const Case& c : cases) {
    TSampleImage image = Filled(0);
    const double mean = Reconstruct(table_, c.mode, image);
    EXPECT_NEAR(mean, c.meanLevel, 5e-3);
    TSampleImage straight = Filled(0);
    double smallestD = 0, largestD = 0;
    // The means are compared exactly, without a tolerance, since one different order of additions
    // could already change the last bits.
    EXPECT_EQ(StraightReconstruct(table_, c.mode, straight, &smallestD, &largestD), mean);
    EXPECT_EQ(image, straight) << "mode " << int{c.mode};
    EXPECT_NEAR(smallestD, c.smallestD, 0.05);
    EXPECT_NEAR(largestD, c.largestD, 0.05);
    int largest = 0, zeros = 0;
    for (int i = 0; i < GridSize; ++i) {
      for (int j = 0; j < GridSize; ++j) {
        if (!InDisc(i, j)) continue;
        largest = std::max<int>(largest, image[i][j]);
        zeros += image[i][j] == 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(largest, c.largest) << "mode " << int{c.mode};
    EXPECT_EQ(zeros, c.zeroDiscCells) << "mode " << int{c.mode};
  }
}

// The fixed seed gives the same tables in every run, so a failure can be repeated.
TEST_F(ReconstructionTest, MatchesTheStraightOrderOnRandomTables) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> sums(0.0, 20000.0);
  for (int round = 0; round < 4; ++round) {
    TProjectionTable table;
    for (auto& row : table)
      for (double& v : row) v = sums(random);
    for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{2}}) {
      TSampleImage fast = Filled(0), straight = Filled(0);
      EXPECT_EQ(Reconstruct(table, mode, fast), StraightReconstruct(table, mode, straight));
      EXPECT_EQ(fast, straight) << "round " << round << " mode " << int{mode};
    }
  }
}

TEST(RayOfCell, Orientation) {
  for (int n = 0; n < GridSize; ++n) {
    EXPECT_EQ(RayOfCell(6, 40, n), n) << n;         // 90 degrees: ray n is the row j = n
    EXPECT_EQ(RayOfCell(12, 126 - n, 70), n) << n;  // 180 degrees: the column i = 126 - n
  }
  struct Case {
    int k, i, j, ray;
  } const cases[] = {{1, 100, 63, 99}, {3, 83, 73, 84}, {6, 63, 127, 127}, {12, 127, 63, -1}};
  // For k = 1 and cell (100, 63), 37 * cos 15° = 35.74 rounds to 36, and 36 + 63 gives ray 99.
  for (const Case& c : cases)
    EXPECT_EQ(RayOfCell(c.k, c.i, c.j), c.ray) << c.k << ": " << c.i << ", " << c.j;
}

TEST(RayOfCell, RimRaysAreFewAndWhereExpected) {
  // At 90 degrees the count is 0, because ray -1 would need row -1, which the grid lacks. At 180
  // degrees only cell (127, 63) reaches it.
  const int minusOnePerProjection[12] = {6, 5, 9, 5, 6, 0, 6, 5, 9, 5, 6, 1};
  int ray127 = 0;
  for (int k = 1; k <= 12; ++k) {
    int minusOne = 0;
    for (int i = 0; i < GridSize; ++i) {
      for (int j = 0; j < GridSize; ++j) {
        if (!InDisc(i, j)) continue;
        const int ray = RayOfCell(k, i, j);
        EXPECT_GE(ray, -1);
        EXPECT_LE(ray, 127);
        minusOne += ray == -1 ? 1 : 0;
        ray127 += ray == 127 ? 1 : 0;
      }
    }
    EXPECT_EQ(minusOne, minusOnePerProjection[k - 1]) << k;
  }
  EXPECT_EQ(ray127, 63);
}

// Synthetic tables: all zeros except the listed entries.
struct SyntheticCase {
  const char* name;
  int k, n;
  double value;  // 0: the all-zero table
  std::uint8_t mode;
  double meanLevel;
  int lineSample;  // what the cells of the ray's line store; every other cell stores 0
};

void PrintTo(const SyntheticCase& c, std::ostream* out) { *out << c.name; }

class SyntheticTableTest : public testing::TestWithParam<SyntheticCase> {};

// With one ray lit, cells off its line hold 0, fall below the mean and are stored as 0. Ray 100
// lies 37 from the centre and crosses 105 cells. Each of them gets 1e4 * 0.01 = 100, the mean is
// 0.64, and 99.36 * 0.25 = 24.84 is stored as 25.
TEST_P(SyntheticTableTest, StoresOnlyTheRaysLine) {
  const SyntheticCase& c = GetParam();
  TProjectionTable table{};
  if (c.value != 0) table[c.k - 1][c.n] = c.value;
  TSampleImage image = Filled(0xAB);
  EXPECT_NEAR(Reconstruct(table, c.mode, image), c.meanLevel, 1e-9);
  int lineCells = 0;
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) {
        EXPECT_EQ(image[i][j], 0xAB) << i << ", " << j;  // never written
        continue;
      }
      // The lit cases use projections 6 and 12, both even, so mode 2 skips them and the image
      // stays 0.
      const bool onLine = c.value != 0 && c.mode == 1 && RayOfCell(c.k, i, j) == c.n;
      lineCells += onLine ? 1 : 0;
      EXPECT_EQ(image[i][j], onLine ? c.lineSample : 0) << i << ", " << j;
    }
  }
  EXPECT_EQ(lineCells, c.value != 0 && c.mode == 1 ? 105 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SyntheticTableTest,
    testing::Values(SyntheticCase{"zeros_mode1", 1, 0, 0, 1, 0.0, 0},
                    SyntheticCase{"zeros_mode2", 1, 0, 0, 2, 0.0, 0},
                    SyntheticCase{"row100", 6, 100, 1e4, 1, 105 * 100.0 / 16384, 25},
                    SyntheticCase{"row100_mode2", 6, 100, 1e4, 2, 0.0, 0},
                    SyntheticCase{"column100", 12, 26, 1e4, 1, 105 * 100.0 / 16384, 25},
                    SyntheticCase{"column100_wraps", 12, 26, 1e6, 1, 105 * 10000.0 / 16384, 180}),
    [](const testing::TestParamInfo<SyntheticCase>& param) { return param.param.name; });

// Each cell away from ray -1 sums to 120 in mode 1, and (120 - 94.09) * 0.25 = 6.48 is stored as
// 6. Mode 2 gives (60 - 47.04) * 0.5, the same 6.48. The level stays below the cell's sum because
// the square's corners count in the divisor.
TEST(FlatTable, DoesNotReconstructToZero) {
  TProjectionTable table;
  for (auto& row : table) row.fill(1000.0);
  struct Case {
    std::uint8_t mode;
    double meanLevel;
  } const cases[] = {{1, 94.0851}, {2, 47.0361}};
  for (const Case& c : cases) {
    TSampleImage image = Filled(0);
    EXPECT_NEAR(Reconstruct(table, c.mode, image), c.meanLevel, 5e-5);
    for (int i = 0; i < GridSize; ++i) {
      for (int j = 0; j < GridSize; ++j) {
        if (!InDisc(i, j)) continue;
        bool rimRay = false;
        for (int k = 1; k <= 12; ++k)
          if (!(c.mode == 2 && k % 2 == 0)) rimRay = rimRay || RayOfCell(k, i, j) == -1;
        // Each ray -1 takes 10 from a cell's sum, so such cells store less than 6 and are left
        // out.
        if (!rimRay) {
          EXPECT_EQ(image[i][j], 6) << i << ", " << j;
        }
      }
    }
  }
}

TEST_F(ReconstructionTest, EveryRunRewritesTheDiscFromTheCurrentMode) {
  TSampleImage afterModeChange = Filled(0), fresh = Filled(0);
  Reconstruct(table_, 1, afterModeChange);
  Reconstruct(table_, 2, afterModeChange);
  Reconstruct(table_, 2, fresh);
  EXPECT_EQ(afterModeChange, fresh);
}

TEST_F(ReconstructionTest, MakeRecImageReadsTheModelState) {
  Projections = table_;
  for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{2}}) {
    ProjectionMode = mode;
    MakeRecImage();
    TSampleImage expected = Filled(0);
    Reconstruct(table_, mode, expected);
    // The whole arrays are compared, so the cells of RecImage outside the disc must hold 0 as
    // well.
    EXPECT_EQ(RecImage, expected);
  }
  // The mode is global and outlives the test, so later tests in this process find 1 and not the
  // loop's last value, 2.
  ProjectionMode = 1;
}

}  // namespace
