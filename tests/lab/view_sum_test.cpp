#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "view_sum.h"

namespace lab {
namespace {

// AddView, however the processor runs it, adds to each column exactly what numpy.interp's
// formula gives: at every angle (steep, flat, both signs, the exact axes), for rows of every
// length against the eight columns it may take at a time, and from any first column; it writes
// no other column.
TEST(ViewSum, AddsTheInterpolatedViewToEachColumnToTheLastBit) {
  const int width = 40;
  std::vector<double> view(width + kViewReadAhead, 0.0);
  for (int i = 0; i < width; ++i) view[std::size_t(i)] = std::sin(0.7 * i) + 0.01 * i * i;
  const double half_pi = std::numbers::pi / 2;
  for (const double angle : {0.0, 0.05, 0.7, half_pi - 1e-9, half_pi, 1.9, 2.6, 3.1, 3.14159}) {
    for (const int radius : {1, 7, 8, 9, 15, 16, 17}) {
      for (const int c_first : {0, 1, 3}) {
        const double cs = std::cos(angle);
        const double shift = width / 2 - 0.3;
        const int c_last = 2 * radius;
        // Columns past the last are there to stay as they are.
        std::vector<double> row(std::size_t(c_last) + 9, 1.5), expected = row;
        for (int c = c_first; c <= c_last; ++c) {
          const double pos = (c - radius) * cs + shift;
          const int i = static_cast<int>(std::floor(pos));
          const double frac = pos - i;
          expected[std::size_t(c)] +=
              view[std::size_t(i)] + frac * (view[std::size_t(i) + 1] - view[std::size_t(i)]);
        }
        AddView(row.data(), view.data(), c_first, c_last, radius, cs, shift);
        EXPECT_EQ(row, expected) << "angle " << angle << ", radius " << radius << ", from "
                                 << c_first;
      }
    }
  }
}

}  // namespace
}  // namespace lab
