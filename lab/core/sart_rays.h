#pragma once
// The rays of SART as scikit-image's iradon_sart casts them: where their samples lie at an angle,
// their bilinear weights, and their sums' and updates' loops.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lab::sart_internal {

// A ray of one detector bin: its half-length s0 in the disc of radius N/2 - 1, its Ns + 1
// samples ds apart, and the Hamming window over them (the same at every angle).
struct Ray {
  double t = 0, s0 = 0, ds = 0;
  int steps = 0;
  std::vector<double> window;
};

std::vector<Ray> MakeRays(int n);

// The rays of the size last asked for, kept: a course runs SART again and again on one size, and
// their windows' cosines cost about half a millisecond at N = 256, on one thread.
std::shared_ptr<const std::vector<Ray>> RaysFor(int n);

// Floor of 0 <= x < 2^31, and such a whole number as an int, through x + 2^52, whose last bits
// are x rounded: unlike std::floor and conversions, the compiler vectorises these under the
// default floating-point flags. Comparisons go by the bits (non-negative doubles order as their
// bits do), as GCC does not vectorise a choice made by a floating-point comparison.
constexpr double kShift = 0x1p52;
// 1.0 if `yes`, else 0.0, by masking the bits of 1.0.
inline double OneIf(bool yes) {
  return std::bit_cast<double>(std::bit_cast<std::int64_t>(1.0) & -static_cast<std::int64_t>(yes));
}
inline bool Below(double a, double b) {
  return std::bit_cast<std::int64_t>(a) < std::bit_cast<std::int64_t>(b);
}
inline double FloorOfPositive(double x) {
  const double nearest = (x + kShift) - kShift;
  return nearest - OneIf(Below(x, nearest));
}
inline int WholeToInt(double x) {
  return static_cast<int>(std::bit_cast<std::int64_t>(x + kShift) & 0x7fffffff);
}

// Where a ray's samples lie at one angle: sample k at row index x0 + k dx + centre and column
// index y0 + k dy + centre of the image.
struct RayPath {
  double x0, y0, dx, dy, centre;
};

inline RayPath PathOf(const Ray& ray, int n, double cs, double sn) {
  return {ray.s0 * cs - ray.t * sn, ray.s0 * sn + ray.t * cs, -ray.ds * cs, -ray.ds * sn,
          static_cast<double>(n / 2)};
}

// The row of sample k's top-left neighbour, as PlaceSamples finds it. Rows are monotone in k.
inline int RowOf(const RayPath& path, int k) {
  return static_cast<int>(FloorOfPositive(path.x0 + k * path.dx + path.centre));
}

// Lays out the samples first ... first + count - 1 of a ray: the index of each one's top-left
// neighbour, counted from row `origin` of a working image of the given stride, its four bilinear
// weights (times ds) and, unless null, the terms of its norm. (The arrays are parameters,
// restrict-qualified, for GCC to vectorise the loop; built for AVX-512, AVX2 and any x86-64,
// chosen when the program loads, all giving the same bits.)
void PlaceSamples(const RayPath& path, double ds, int n, int first, int count, int origin,
                  int stride, int* __restrict at, double* __restrict w00, double* __restrict w01,
                  double* __restrict w10, double* __restrict w11, double* __restrict norm_terms);

// A ray's samples whose top-left neighbours lie in rows [top, bottom): one run of them.
struct SampleRun {
  int first = 0, count = 0;
};

SampleRun SamplesInRows(const RayPath& path, int count, int top, int bottom);

// The samples of one or more rays' parts, one after another: the index of each one's top-left
// neighbour (from its band's first row) and its four bilinear weights (times ds), laid out for
// loops the compiler vectorises.
struct RaySamples {
  explicit RaySamples(std::size_t capacity = 0) { Fit(capacity); }
  // Room for at least `count` samples; grows only, as what a view needs comes and goes.
  void Fit(std::size_t count) {
    if (at.size() >= count) return;
    for (std::vector<double>* each : {&w00, &w01, &w10, &w11, &norm_terms}) each->resize(count);
    at.resize(count);
  }
  std::vector<int> at;
  std::vector<double> w00, w01, w10, w11;
  std::vector<double> norm_terms;  // the squared weights of the neighbours scikit-image touches
};

// Spreads a ray's correction over its samples' neighbours, weighted by the Hamming window.
// Samples ds apart (about half a pixel) share neighbours; taken every kSpreadStride-th, in as many
// passes, they mostly do not, so that an addition need not wait for the one before. The passes go
// by a sample's place in its ray's part: `phase` is that of the first one spread here, so that a
// piece of a part adds to each neighbour in the order the whole part does.
constexpr int kSpreadStride = 4;
void SpreadAlong(const RaySamples& s, std::size_t from, int count, int phase,
                 const double* __restrict window, double dev, double* __restrict update,
                 int stride);

}  // namespace lab::sart_internal
