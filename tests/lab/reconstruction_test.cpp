#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "geometry.h"
#include "metrics.h"
#include "objects.h"
#include "parallel.h"
#include "projection.h"
#include "reconstruction.h"

namespace lab {
namespace {

// Ramp FBP of the uniform disc is flat inside, away from the edge's ringing.
TEST(Reconstruction, FbpOfAUniformDiscIsFlatInside) {
  struct Case {
    int n, m;
    double tolerance;
  };
  for (const Case& c : {Case{64, 90, 0.03}, Case{128, 180, 0.02}, Case{256, 360, 0.02}}) {
    const Image image = Fbp(Project(ParseObject("disc"), c.n, c.m), Filter::kRamp);
    const double inner = kDiscFraction * Centre(c.n) - 4;
    double worst = 0;
    for (int r = 0; r < c.n; ++r) {
      for (int col = 0; col < c.n; ++col) {
        const double x = col - Centre(c.n), y = Centre(c.n) - r;
        if (x * x + y * y <= inner * inner) worst = std::max(worst, std::abs(image(r, col) - 1));
      }
    }
    EXPECT_LT(worst, c.tolerance) << c.n << " x " << c.m;
  }
}

// The point comes back as a narrow peak at its own pixel: half height within one pixel.
TEST(Reconstruction, APointComesBackAsANarrowPeakAtItsPlace) {
  for (const int n : {32, 64, 129, 256}) {
    const Image image = Fbp(Project(ParseObject("point"), n, 2 * n), Filter::kRamp);
    const int pr = PointRow(n), pc = PointCol(n);
    const double peak = image(pr, pc);
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        const int d2 = (r - pr) * (r - pr) + (c - pc) * (c - pc);
        if (d2 > 0) {
          ASSERT_LT(image(r, c), peak) << n << " at " << r << ", " << c;
        }
        if (d2 >= 4) {
          ASSERT_LT(std::abs(image(r, c)), 0.5 * peak) << n << " at " << r << ", " << c;
        }
      }
    }
    EXPECT_NEAR(peak, 0.6, 0.25) << n;
  }
}

// Each object through its own sinogram and back, RMSE against the object relative to its range.
TEST(Reconstruction, RoundTripOfEachObject) {
  struct Case {
    const char* object;
    const char* method;
    double relative_rmse;
  };
  const int n = 128, m = 180;
  for (const Case& c : {Case{"bumps", "fbp", 0.005}, Case{"disc", "fbp", 0.05},
                        Case{"shepp-logan", "fbp", 0.07}, Case{"point", "fbp", 0.006},
                        Case{"shepp-logan", "sart", 0.10}, Case{"bumps", "sart", 0.05}}) {
    const Object object = ParseObject(c.object);
    const Image truth = MakePhantom(object, n);
    const Sinogram s = Project(object, n, m);
    const std::string method = c.method;
    const Image image = method == "fbp" ? Fbp(s, Filter::kRamp) : Sart(s, 3);
    EXPECT_LT(Rmse(truth, image) / DataRange(truth), c.relative_rmse)
        << c.object << " " << c.method;
  }
}

// The first SART passes each bring the picture closer to the object (later ones may not: the
// analytic sinogram is not exactly consistent with the sampled object).
TEST(Reconstruction, SartImprovesWithIterations) {
  const Object object = ParseObject("shepp-logan");
  const Image truth = MakePhantom(object, 64);
  const Sinogram s = Project(object, 64, 60);
  double last = Rmse(truth, Image(64, 64));
  for (int k = 1; k <= 3; ++k) {
    const double now = Rmse(truth, Sart(s, k));
    EXPECT_LT(now, last) << k;
    last = now;
  }
}

// The results do not depend on the number of threads, to the last bit (SART's second pass
// uses the norms its first pass kept).
TEST(Reconstruction, ResultsAreTheSameOnOneThreadAndOnAll) {
  const Sinogram s = Project(ParseObject("shepp-logan"), 96, 50);
  SetThreadCount(1);
  const Image fbp1 = Fbp(s, Filter::kHann), sart1 = Sart(s, 2), radon1 = Radon(fbp1, 20);
  for (const int threads : {2, 3, 4, 7, 15}) {
    SetThreadCount(threads);
    EXPECT_EQ(fbp1.data, Fbp(s, Filter::kHann).data) << threads;
    EXPECT_EQ(sart1.data, Sart(s, 2).data) << threads;
    EXPECT_EQ(radon1.data, Radon(fbp1, 20).data) << threads;
  }
  // SART's wide teams (more threads than its two bands) cut the image by rows where they
  // like: an odd size, whose bands differ by a row, and as many threads as it takes rows apart.
  SetThreadCount(1);
  const Sinogram odd = Project(ParseObject("bumps"), 75, 33);
  const Image odd1 = Sart(odd, 2);
  for (const int threads : {3, 5, 9, 64}) {
    SetThreadCount(threads);
    EXPECT_EQ(odd1.data, Sart(odd, 2).data) << threads;
  }
  SetThreadCount(0);
}

// A reconstruction gives the same bits whatever ran before it, though the buffers it reuses
// still hold the last one's values, with each filter and without; and each filter gives an
// image of its own.
TEST(Reconstruction, ResultsDoNotDependOnWhatRanBefore) {
  const Sinogram s = Project(ParseObject("shepp-logan"), 48, 30);
  const Sinogram other = Project(ParseObject("bumps"), 64, 50);
  std::vector<Image> images;
  for (const Filter filter : {Filter::kNone, Filter::kRamp, Filter::kSheppLogan, Filter::kCosine,
                              Filter::kHamming, Filter::kHann}) {
    const Image first = Fbp(s, filter);
    Fbp(other, filter);
    EXPECT_EQ(first.data, Fbp(s, filter).data) << static_cast<int>(filter);
    Backproject(other);
    EXPECT_EQ(first.data, Fbp(s, filter).data) << static_cast<int>(filter);
    for (const Image& before : images) EXPECT_NE(first.data, before.data) << int(filter);
    images.push_back(first);
  }
  // SART on one thread and on all: its bands' images and updates and its rays' norms too.
  for (const int threads : {1, 0}) {
    SetThreadCount(threads);
    const Image first = Sart(s, 2);
    Sart(other, 1);
    EXPECT_EQ(first.data, Sart(s, 2).data) << threads;
  }
  SetThreadCount(0);
}

// An exception from the progress report (the window's way to cancel) ends SART on every thread
// and reaches the caller, however many threads run it.
TEST(Reconstruction, SartEndsOnEveryThreadWhenTheProgressReportThrows) {
  const Sinogram s = Project(ParseObject("disc"), 64, 40);
  for (const int threads : {1, 2, 4}) {
    SetThreadCount(threads);
    int reports = 0;
    const auto report = [&](double) {
      if (++reports == 2) throw std::runtime_error("cancelled");
    };
    EXPECT_THROW(Sart(s, 3, kSartRelaxation, report), std::runtime_error) << threads;
    EXPECT_EQ(reports, 2) << threads;
  }
  SetThreadCount(0);
}

}  // namespace
}  // namespace lab
