#pragma once

#include <vector>

namespace lab {

// Conventions shared by every method, those of scikit-image's radon/iradon with circle=True:
// - an image is N x N; its centre is pixel (N/2, N/2) (integer division); pixel (r, c) lies at
//   x = c - N/2 to the right and y = N/2 - r upwards;
// - the reconstruction disc has radius N/2 about the centre; objects are zero outside it;
// - a sinogram is N bins x M views; bin b is the detector offset u = b - N/2;
// - view k is at angle theta_k = k * 180 / M degrees; its ray sums are the integrals along the
//   lines x cos(theta) + y sin(theta) = u.
constexpr int kMinSize = 16;
constexpr int kMaxSize = 2048;
constexpr int kMinViews = 1;
constexpr int kMaxViews = 1440;

inline int Centre(int n) { return n / 2; }

// The view angles in degrees, as numpy.linspace(0, 180, m, endpoint=False).
std::vector<double> ViewAngles(int m);

// Degrees to radians, as numpy.deg2rad.
double Radians(double degrees);

// Whether pixel (r, c) of an N x N image lies in the reconstruction disc.
bool InReconstructionDisc(int n, int r, int c);

// The columns of row r that lie in the reconstruction disc: exactly those c, first <= c <= last,
// with InReconstructionDisc(n, r, c), for 0 <= r < N.
struct ColumnRange {
  int first;
  int last;
};
ColumnRange DiscColumns(int n, int r);

}  // namespace lab
