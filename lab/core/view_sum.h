#pragma once

#include <cstddef>

namespace lab {

// How far past a view's last value SumViewsAlongRow may read (and ignore): the array of views ends
// with this many spare values.
constexpr int kViewReadAhead = 16;

// The views as one row of pixels sees them: view k starts at values + k * stride, and is read at
// pos = (c - radius) cosines[k] + shifts[k] for column c.
struct ViewsAlongRow {
  const double* values;
  std::size_t stride;
  const double* cosines;
  const double* shifts;
  int count;
};

// Sets row[c], for columns c_first..c_last, to the sum from zero over views k = 0, 1, ... in that
// order of numpy.interp at pos, for 0 < pos < (the view's length) - 1, where truncation is floor;
// writes no other column. Every way the processor allows gives the same bits.
void SumViewsAlongRow(double* row, const ViewsAlongRow& views, int c_first, int c_last, int radius);

}  // namespace lab
