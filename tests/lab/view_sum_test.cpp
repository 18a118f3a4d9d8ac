#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "view_sum.h"

namespace lab {

namespace {

// Values between two pages that may not be touched, the first value just after the lower one
// or the last just before the upper one, so that a read outside them stops the test.
class GuardedValues {
 public:
  GuardedValues(std::size_t count, bool at_end) : page_(std::size_t(sysconf(_SC_PAGESIZE))) {
    const std::size_t bytes = (count * sizeof(double) + page_ - 1) / page_ * page_;
    size_ = bytes + 2 * page_;
    base_ = static_cast<char*>(
        mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    EXPECT_NE(base_, MAP_FAILED);
    mprotect(base_, page_, PROT_NONE);
    mprotect(base_ + page_ + bytes, page_, PROT_NONE);
    values_ = at_end ? reinterpret_cast<double*>(base_ + page_ + bytes) - count
                     : reinterpret_cast<double*>(base_ + page_);
  }
  ~GuardedValues() { munmap(base_, size_); }
  GuardedValues(const GuardedValues&) = delete;
  GuardedValues& operator=(const GuardedValues&) = delete;
  double* values() const { return values_; }

 private:
  std::size_t page_, size_;
  char* base_;
  double* values_;
};

// SumViewsAlongRow, however the processor runs it, sets each column to exactly what numpy.interp's
// formula gives, added view by view in order from zero: over views at every angle (steep, flat,
// both signs, the exact axes), for rows of every length against the blocks of eight and of 64
// columns it may take at a time, and from any first column; it writes no other column, and
// reads nothing before the first view or past the spare values after the last.
TEST(ViewSum, SumsTheInterpolatedViewsAtEachColumnToTheLastBit) {
  const int width = 100;
  const double half_pi = std::numbers::pi / 2;
  // The first view looks back along the row, so that a read before its start would show.
  const std::vector<double> angles{3.14159, 0.0, 0.05, 0.7, half_pi - 1e-9, half_pi, 1.9, 2.6, 3.1};
  const auto m = static_cast<int>(angles.size());
  const std::size_t stride = width + 1;  // each view followed by a zero, as the views are kept
  std::vector<double> cosines, shifts;
  for (int k = 0; k < m; ++k) {
    cosines.push_back(std::cos(angles[std::size_t(k)]));
    shifts.push_back(width / 2 - 0.3 + 0.1 * k);
  }
  for (const bool at_end : {false, true}) {
    const GuardedValues guarded(stride * angles.size() + kViewReadAhead, at_end);
    double* views = guarded.values();
    for (int k = 0; k < m; ++k) {
      for (int i = 0; i < width; ++i) {
        views[std::size_t(k) * stride + std::size_t(i)] = std::sin(0.7 * i + k) + 0.01 * i * i;
      }
    }
    const ViewsAlongRow along{views, stride, cosines.data(), shifts.data(), m};
    for (const int radius : {1, 7, 8, 9, 15, 16, 17, 23, 26, 31, 32, 33, 40, 47}) {
      for (const int c_first : {0, 1, 3}) {
        const int c_last = 2 * radius;
        // Columns before the first and past the last are there to stay as they are.
        std::vector<double> row(std::size_t(c_last) + 9, 1.5), expected = row;
        for (int c = c_first; c <= c_last; ++c) {
          double sum = 0.0;
          for (int k = 0; k < m; ++k) {
            const double* view = views + std::size_t(k) * stride;
            const double pos = (c - radius) * cosines[std::size_t(k)] + shifts[std::size_t(k)];
            const int i = static_cast<int>(std::floor(pos));
            const double frac = pos - i;
            sum += view[i] + frac * (view[i + 1] - view[i]);
          }
          expected[std::size_t(c)] = sum;
        }
        SumViewsAlongRow(row.data(), along, c_first, c_last, radius);
        EXPECT_EQ(row, expected) << "radius " << radius << ", from " << c_first;
      }
    }
  }
}

}  // namespace
}  // namespace lab
