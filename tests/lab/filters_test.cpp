#include <gtest/gtest.h>

#include <cmath>

#include "filters.h"

namespace lab {
namespace {

// The ramp built from its band-limited kernel: 2|f| (f in cycles per sample) but for a small
// positive value at zero, 1/(4 P) * ... measured once as 0.0015831 for P = 256.
TEST(Filters, RampFollowsTwiceTheFrequency) {
  for (const int size : {64, 256, 1024}) {
    const std::vector<double> h = FourierFilter(size, Filter::kRamp);
    EXPECT_GT(h[0], 0.0);
    for (int k = 0; k <= size / 2; ++k) {
      EXPECT_NEAR(h[std::size_t(k)], 2.0 * k / size, 0.41 / size) << size << " k=" << k;
      EXPECT_NEAR(h[std::size_t(k)], h[std::size_t((size - k) % size)], 1e-15)
          << size << " k=" << k;
    }
  }
  EXPECT_NEAR(FourierFilter(256, Filter::kRamp)[0], 0.001583111288026351, 1e-15);
}

// The windows at a quarter of the band and at its end, as scikit-image gives them (P = 256).
TEST(Filters, WindowsMatchScikitImage) {
  struct Case {
    Filter filter;
    double quarter, nyquist;
  };
  for (const Case& c : {Case{Filter::kRamp, 0.5, 0.9984168887119736},
                        Case{Filter::kSheppLogan, 0.4501581580785531, 0.6356119324197655},
                        Case{Filter::kCosine, 0.35355339059327384, 0.0},
                        Case{Filter::kHamming, 0.26574985185940014, 0.07987335109695791},
                        Case{Filter::kHann, 0.24538027376021757, 0.0}}) {
    const std::vector<double> h = FourierFilter(256, c.filter);
    EXPECT_NEAR(h[64], c.quarter, 1e-12) << FilterName(c.filter);
    EXPECT_NEAR(h[128], c.nyquist, 1e-12) << FilterName(c.filter);
  }
}

TEST(Filters, PaddingIsThePowerOfTwoAtOrAboveTwiceTheDiagonal) {
  struct Case {
    int n, padded;
  };
  for (const Case& c : {Case{16, 64}, Case{22, 64}, Case{23, 128}, Case{256, 1024}, Case{362, 1024},
                        Case{363, 2048}, Case{2048, 8192}}) {
    EXPECT_EQ(PaddedLength(c.n), c.padded) << c.n;
  }
}

TEST(Filters, NamesRoundTripAndUnknownOnesAreRefused) {
  for (const char* name : {"ramp", "shepp-logan", "cosine", "hamming", "hann"}) {
    EXPECT_STREQ(FilterName(ParseFilter(name)), name);
  }
  for (const char* name : {"none", "Ramp", "hanning", ""}) {
    EXPECT_THROW(ParseFilter(name), std::runtime_error) << name;
  }
}

}  // namespace
}  // namespace lab
