/*
 * Computes view angles and tests pixels against the reconstruction disc, in exact integers for one
 * pixel or as a column span for a whole row.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lab {

std::vector<double> ViewAngles(int m) {
  std::vector<double> angles(static_cast<std::size_t>(m));
  const double step = 180.0 / m;
  for (int k = 0; k < m; ++k) angles[static_cast<std::size_t>(k)] = k * step;
  return angles;
}

double Radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

bool InReconstructionDisc(int n, int r, int c) {
  const long radius = Centre(n);
  const long dr = r - Centre(n);
  const long dc = c - Centre(n);
  return dr * dr + dc * dc <= radius * radius;
}

ColumnRange DiscColumns(int n, int r) {
  const int radius = Centre(n);
  const int dr = r - radius;
  // floor(sqrt) of an integer below 2^52 is its exact integer square root.
  const int span = static_cast<int>(std::sqrt(double(radius) * radius - double(dr) * dr));
  // The clamp matters for even n: with n = 16 the middle row spans 0 to 16, and column 16 does not
  // exist.
  return {std::max(0, radius - span), std::min(n - 1, radius + span)};
}

}  // namespace lab
