#pragma once

#include <cstddef>
#include <vector>

namespace lab {

// A dense row-major array of doubles. Images are N x N with row 0 at the top; sinograms are
// N bins x M views, the layout of scikit-image's radon.
struct Array2D {
  int rows = 0;
  int cols = 0;
  std::vector<double> data;

  Array2D() = default;
  Array2D(int r, int c, double fill = 0.0)
      : rows(r), cols(c), data(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), fill) {}

  double& operator()(int r, int c) { return data[Index(r, c)]; }
  double operator()(int r, int c) const { return data[Index(r, c)]; }
  std::size_t Index(int r, int c) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
           static_cast<std::size_t>(c);
  }
};

using Image = Array2D;
using Sinogram = Array2D;

}  // namespace lab
