#pragma once

namespace lab {

// How far past a view's last value AddView may read (and ignore): the array of views ends with
// this many spare values.
constexpr int kViewReadAhead = 16;

// Adds one view to a row of sums: numpy.interp at pos = (c - radius) cs + shift for columns
// c_first..c_last, for 0 < pos < (the view's length) - 1, where truncation is floor. Every way the
// processor allows gives the same bits.
void AddView(double* row, const double* view, int c_first, int c_last, int radius, double cs,
             double shift);

}  // namespace lab
