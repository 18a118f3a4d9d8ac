#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry.h"
#include "objects.h"
#include "projection.h"

namespace lab {
namespace {

double MaxAbs(const Sinogram& s) {
  double max = 0;
  for (double v : s.data) max = std::max(max, std::abs(v));
  return max;
}

// The analytic disc and the discrete projector of a sampled disc both follow 2 sqrt(r^2 - u^2).
TEST(Projection, RadonOfACentredDiscFollowsItsChordLength) {
  struct Case {
    int n, m;
  };
  for (const Case& c : {Case{64, 12}, Case{128, 30}, Case{255, 7}}) {
    const double r = kDiscFraction * Centre(c.n);
    const Sinogram exact = Project(ParseObject("disc"), c.n, c.m);
    const Sinogram discrete = Radon(MakePhantom(ParseObject("disc"), c.n), c.m);
    double error = 0, bias = 0;
    for (int b = 0; b < c.n; ++b) {
      const double u = b - Centre(c.n);
      const double chord = u * u < r * r ? 2 * std::sqrt(r * r - u * u) : 0.0;
      for (int k = 0; k < c.m; ++k) {
        EXPECT_NEAR(exact(b, k), chord, 1e-12) << c.n << " bin " << b << " view " << k;
        error += std::abs(discrete(b, k) - chord);
        bias += discrete(b, k) - chord;
      }
    }
    // The sampled disc's edge is a staircase: its discrete projection is off by a fraction of a
    // pixel, both ways alike.
    EXPECT_LT(error / (c.n * c.m), 0.45) << c.n;
    EXPECT_LT(std::abs(bias) / (c.n * c.m), 0.2) << c.n;
  }
}

// Chord of the ellipse along the ray, found by bisection on its inside test: no closed form.
double ChordByBisection(const Ellipse& e, double scale, double u, double theta) {
  const double phi = e.angle_degrees * std::numbers::pi / 180;
  auto inside = [&](double t) {
    const double x = (u * std::cos(theta) - t * std::sin(theta)) / scale - e.centre_x;
    const double y = (u * std::sin(theta) + t * std::cos(theta)) / scale - e.centre_y;
    const double a = x * std::cos(phi) + y * std::sin(phi);
    const double b = -x * std::sin(phi) + y * std::cos(phi);
    return a * a / (e.semi_x * e.semi_x) + b * b / (e.semi_y * e.semi_y) < 1;
  };
  // The point of the ray nearest the ellipse's centre is inside whenever the ray meets it.
  const double mid = scale * (-e.centre_x * std::sin(theta) + e.centre_y * std::cos(theta));
  double t_in = mid;
  if (!inside(t_in)) {
    // Search the line for an inside point on a fine grid.
    bool found = false;
    for (double t = -2 * scale; t <= 2 * scale && !found; t += scale * 1e-4) {
      if (inside(t)) t_in = t, found = true;
    }
    if (!found) return 0;
  }
  auto edge = [&](double direction) {
    double lo = t_in, hi = t_in + direction * 2 * scale;
    for (int i = 0; i < 200; ++i) {
      const double m = (lo + hi) / 2;
      (inside(m) ? lo : hi) = m;
    }
    return lo;
  };
  return std::abs(edge(1) - edge(-1));
}

// Composite Simpson along the chord of the disc, of the bumps' point values.
double BumpsByQuadrature(int n, double u, double theta) {
  const double r = Centre(n);
  if (u * u >= r * r) return 0;
  const double half = std::sqrt(r * r - u * u);
  const int steps = 4000;
  const double h = 2 * half / steps;
  double sum = 0;
  for (int i = 0; i <= steps; ++i) {
    const double t = -half + i * h;
    const double w = i == 0 || i == steps ? 1 : (i % 2 ? 4 : 2);
    sum += w * Bumps(n, u * std::cos(theta) - t * std::sin(theta),
                     u * std::sin(theta) + t * std::cos(theta));
  }
  return sum * h / 3;
}

TEST(Projection, AnalyticRaySumsAgreeWithNumericalIntegrationToTheNinthDigit) {
  struct Case {
    const char* object;
    int n, m;
  };
  for (const Case& c :
       {Case{"shepp-logan", 256, 18}, Case{"bumps", 256, 12}, Case{"bumps", 100, 7}}) {
    const Object object = ParseObject(c.object);
    const Sinogram sinogram = Project(object, c.n, c.m);
    const double largest = MaxAbs(sinogram);
    int count = 0;
    const Ellipse* ellipses = SheppLoganEllipses(&count);
    const std::vector<double> angles = ViewAngles(c.m);
    for (int k = 0; k < c.m; ++k) {
      const double theta = Radians(angles[std::size_t(k)]);
      for (int b = 0; b < c.n; b += 5) {
        const double u = b - Centre(c.n);
        double expected = 0;
        if (object.kind == ObjectKind::kBumps) {
          expected = BumpsByQuadrature(c.n, u, theta);
        } else {
          for (int e = 0; e < count; ++e) {
            expected += ellipses[e].density * ChordByBisection(ellipses[e], Centre(c.n), u, theta);
          }
        }
        ASSERT_NEAR(sinogram(b, k), expected, 1e-9 * largest)
            << c.object << " bin " << b << " view " << k;
      }
    }
  }
}

// scikit-image's orientation: at 0 degrees a bin sums a column (x = u); at 90 degrees a row,
// y = u upwards, so the top row lands in the last bin.
TEST(Projection, ViewsFollowScikitImagesOrientation) {
  const int n = 32;
  Image image(n, n);
  image(4, 20) = 1;  // x = 4, y = 12
  const Sinogram s = Radon(image, 2);
  EXPECT_NEAR(s(20, 0), 1.0, 1e-12);
  EXPECT_NEAR(s(Centre(n) + 12, 1), 1.0, 1e-12);
}

}  // namespace
}  // namespace lab
