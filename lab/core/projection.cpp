#include "projection.h"

#include <cmath>

#include "geometry.h"
#include "parallel.h"

namespace lab {

namespace {

// Length of the chord of the centred circle of radius `radius` at distance u from its centre.
double HalfChord(double radius, double u) {
  return u * u < radius * radius ? std::sqrt(radius * radius - u * u) : 0.0;
}

// Line integral of one ellipse (pixels): chord length times density.
double EllipseRaySum(const Ellipse& e, double scale, double u, double theta) {
  const double a = e.semi_x * scale;
  const double b = e.semi_y * scale;
  const double s =
      u - (e.centre_x * scale * std::cos(theta) + e.centre_y * scale * std::sin(theta));
  const double rel = theta - Radians(e.angle_degrees);
  const double alpha2 =
      a * a * std::cos(rel) * std::cos(rel) + b * b * std::sin(rel) * std::sin(rel);
  if (s * s >= alpha2) return 0.0;
  return 2.0 * e.density * a * b * std::sqrt(alpha2 - s * s) / alpha2;
}

// erf(hi) - erf(lo), taken from the tail where both are near +-1 to keep the digits.
double ErfDifference(double lo, double hi) {
  if (lo >= 0) return std::erfc(lo) - std::erfc(hi);
  if (hi <= 0) return std::erfc(-hi) - std::erfc(-lo);
  return std::erf(hi) - std::erf(lo);
}

// Line integral of the bumps along x cos + y sin = u, over the chord of the disc: each term is
// a Gaussian in the ray parameter t, integrated in closed form with erf.
double BumpsRaySum(int n, double u, double theta) {
  struct Term {
    double cx, cy, vx, vy, w;
  };
  constexpr Term kTerms[] = {
      {20, 20, 500, 200, 0.85}, {-20, -20, 250, 250, 0.85}, {15, -25, 100, 500, 0.85}};
  const double half = HalfChord(Centre(n), u);
  if (half == 0.0) return 0.0;
  const double scale = Centre(n) / 64.0;
  const double cs = std::cos(theta);
  const double sn = std::sin(theta);
  double sum = 0;
  for (const Term& term : kTerms) {
    // Point of the ray: (u cs - t sn, u sn + t cs); exponent -(A t^2 + 2 B t + C) / 2.
    const double vx = scale * scale * term.vx;
    const double vy = scale * scale * term.vy;
    const double qx = u * cs - scale * term.cx;
    const double qy = u * sn - scale * term.cy;
    const double a = sn * sn / vx + cs * cs / vy;
    const double b = -qx * sn / vx + qy * cs / vy;
    const double c = qx * qx / vx + qy * qy / vy;
    const double k = std::sqrt(a / 2);
    const double centre = b / a;
    const double peak = std::exp(-(c - b * centre) / 2);
    sum += term.w * peak * std::sqrt(std::numbers::pi / (2 * a)) *
           ErfDifference(k * (-half + centre), k * (half + centre));
  }
  return sum * 128;
}

double Bilinear(const Image& image, double row, double col) {
  const double r0 = std::floor(row);
  const double c0 = std::floor(col);
  const double dr = row - r0;
  const double dc = col - c0;
  const int ir = static_cast<int>(r0);
  const int ic = static_cast<int>(c0);
  auto at = [&](int r, int c) {
    return r >= 0 && r < image.rows && c >= 0 && c < image.cols ? image(r, c) : 0.0;
  };
  const double top = (1 - dc) * at(ir, ic) + dc * at(ir, ic + 1);
  const double bottom = (1 - dc) * at(ir + 1, ic) + dc * at(ir + 1, ic + 1);
  return (1 - dr) * top + dr * bottom;
}

}  // namespace

double RaySum(const Object& object, int n, double u, double theta) {
  switch (object.kind) {
    case ObjectKind::kBumps:
      return BumpsRaySum(n, u, theta);
    case ObjectKind::kDisc:
      return 2.0 * HalfChord(kDiscFraction * Centre(n), u);
    case ObjectKind::kSheppLogan: {
      int count = 0;
      const Ellipse* ellipses = SheppLoganEllipses(&count);
      double sum = 0;
      for (int i = 0; i < count; ++i) sum += EllipseRaySum(ellipses[i], Centre(n), u, theta);
      return sum;
    }
    default:
      return 0.0;
  }
}

Sinogram Radon(const Image& image, int m, const Progress& progress) {
  const int n = image.rows;
  const std::vector<double> angles = ViewAngles(m);
  Sinogram sinogram(n, m);
  const double centre = Centre(n);
  const int chunk = std::max(1, m / 20);
  for (int start = 0; start < m; start += chunk) {
    ParallelFor(start, std::min(m, start + chunk), [&](int first, int last) {
      for (int k = first; k < last; ++k) {
        const double theta = Radians(angles[static_cast<std::size_t>(k)]);
        const double cs = std::cos(theta);
        const double sn = std::sin(theta);
        // The inverse map of scikit-image's rotation about the centre, applied to (col, row).
        const double shift_col = -centre * (cs + sn - 1);
        const double shift_row = -centre * (cs - sn - 1);
        for (int c = 0; c < n; ++c) {
          double sum = 0;
          for (int r = 0; r < n; ++r) {
            const double col = cs * c + sn * r + shift_col;
            const double row = -sn * c + cs * r + shift_row;
            sum += Bilinear(image, row, col);
          }
          sinogram(c, k) = sum;
        }
      }
    });
    if (progress) progress(std::min(m, start + chunk) / static_cast<double>(m));
  }
  return sinogram;
}

Sinogram Project(const Object& object, int n, int m, const Progress& progress) {
  if (object.kind == ObjectKind::kPoint || object.kind == ObjectKind::kPicture) {
    return Radon(MakePhantom(object, n), m, progress);
  }
  const std::vector<double> angles = ViewAngles(m);
  Sinogram sinogram(n, m);
  ParallelFor(0, m, [&](int first, int last) {
    for (int k = first; k < last; ++k) {
      const double theta = Radians(angles[static_cast<std::size_t>(k)]);
      for (int b = 0; b < n; ++b) sinogram(b, k) = RaySum(object, n, b - Centre(n), theta);
    }
  });
  if (progress) progress(1.0);
  return sinogram;
}

}  // namespace lab
