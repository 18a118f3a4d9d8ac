/*
 * Checks the image measures on a horizontal ramp, against an identical copy and one raised by 0.1,
 * where the results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "metrics.h"

namespace lab {
namespace {

TEST(Metrics, FiguresOfKnownDifferences) {
  Image object(16, 16), same(16, 16), shifted(16, 16);
  for (std::size_t i = 0; i < object.data.size(); ++i) {
    object.data[i] = double(i % 16) / 15.0;
    same.data[i] = object.data[i];
    shifted.data[i] = object.data[i] + 0.1;
  }
  EXPECT_EQ(DataRange(object), 1.0);
  EXPECT_EQ(Rmse(object, same), 0.0);
  EXPECT_EQ(Ssim(object, same, 1.0), 1.0);
  EXPECT_NEAR(Rmse(object, shifted), 0.1, 1e-15);
  // 20 log10(1.0 / 0.1) = 20 dB.
  EXPECT_NEAR(Psnr(object, shifted, 1.0), 20.0, 1e-12);
  // A constant shift leaves the contrast and structure terms at 1: only the luminance term falls.
  double luminance = 0;
  // Centres 3 to 12 stay 3 cells inside each edge, 100 in all; on a linear ramp a symmetric
  // window's mean is its centre's value.
  for (int r = 3; r < 13; ++r) {
    for (int c = 3; c < 13; ++c) {
      const double ux = c / 15.0, uy = ux + 0.1;
      luminance += (2 * ux * uy + 1e-4) / (ux * ux + uy * uy + 1e-4);
    }
  }
  EXPECT_NEAR(Ssim(object, shifted, 1.0), luminance / 100, 1e-12);
}

}  // namespace
}  // namespace lab
