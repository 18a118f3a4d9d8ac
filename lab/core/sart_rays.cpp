#include "sart_rays.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace lab::sart_internal {

std::vector<Ray> MakeRays(int n) {
  const double radius = n / 2 - 1;
  const double centre = n / 2;
  const double beta = 0.46164;
  std::vector<Ray> rays(static_cast<std::size_t>(n));
  // Rays of the same length (each one's mirror image, and neighbours near the centre) share a
  // window: each is computed once.
  std::map<int, const std::vector<double>*> windows;
  for (int i = 0; i < n; ++i) {
    Ray& ray = rays[std::size_t(i)];
    ray.t = i - centre;
    ray.s0 = radius * radius >= ray.t * ray.t ? std::sqrt(radius * radius - ray.t * ray.t) : 0.0;
    ray.steps = 2 * static_cast<int>(std::ceil(2 * ray.s0));
    if (ray.steps == 0) continue;
    ray.ds = 2 * ray.s0 / ray.steps;
    const auto [same, first] = windows.try_emplace(ray.steps, &ray.window);
    if (!first) {
      ray.window = *same->second;
      continue;
    }
    ray.window.resize(std::size_t(ray.steps) + 1);
    for (int k = 0; k <= ray.steps; ++k) {
      ray.window[std::size_t(k)] =
          (1 - beta) - beta * std::cos(2 * std::numbers::pi * k / (ray.steps - 1));
    }
  }
  return rays;
}

// The rays of the size last asked for, kept: a course runs SART again and again on one size, and
// their windows' cosines cost about half a millisecond at N = 256, on one thread.
std::shared_ptr<const std::vector<Ray>> RaysFor(int n) {
  static std::mutex lock;
  static std::shared_ptr<const std::vector<Ray>> kept;
  const std::lock_guard<std::mutex> hold(lock);
  if (kept == nullptr || static_cast<int>(kept->size()) != n)
    kept = std::make_shared<const std::vector<Ray>>(MakeRays(n));
  return kept;
}

// Lays out the samples first ... first + count - 1 of a ray: the index of each one's top-left
// neighbour, counted from row `origin` of a working image of the given stride, its four bilinear
// weights (times ds) and, unless null, the terms of its norm. (The arrays are parameters,
// restrict-qualified, for GCC to vectorise the loop; built for AVX-512, AVX2 and any x86-64,
// chosen when the program loads, all giving the same bits.)
__attribute__((target_clones("avx512f", "avx2", "default"))) void PlaceSamples(
    const RayPath& path, double ds, int n, int first, int count, int origin, int stride,
    int* __restrict at, double* __restrict w00, double* __restrict w01, double* __restrict w10,
    double* __restrict w11, double* __restrict norm_terms) {
  const double x0 = path.x0, y0 = path.y0, dx = path.dx, dy = path.dy, centre = path.centre;
  const double last = n - 1;
  const double top_row = origin;
  for (int k = 0; k < count; ++k) {
    const int step = first + k;
    const double index_i = x0 + step * dx + centre;
    const double index_j = y0 + step * dy + centre;
    // Both indices are at least N/2 - radius = 1 (up to rounding).
    const double i = FloorOfPositive(index_i);
    const double j = FloorOfPositive(index_j);
    const double di = index_i - i;
    const double dj = index_j - j;
    at[k] = WholeToInt((i - top_row) * stride + j);
    w00[k] = (1. - di) * (1. - dj) * ds;
    w01[k] = (1. - di) * dj * ds;
    w10[k] = di * (1. - dj) * ds;
    w11[k] = di * dj * ds;
    if (norm_terms == nullptr) continue;
    // Neighbours in row or column 0 or beyond N - 1 are left out: times 0, they add nothing.
    const double top = OneIf(Below(0., i)), bottom = OneIf(Below(i, last));
    const double left = OneIf(Below(0., j)), right = OneIf(Below(j, last));
    norm_terms[k] = ((w00[k] * w00[k]) * (top * left) + (w01[k] * w01[k]) * (top * right)) +
                    ((w10[k] * w10[k]) * (bottom * left) + (w11[k] * w11[k]) * (bottom * right));
  }
}

namespace {

// The first k in [0, count) where `before` turns false, `before` being true up to some k and
// false from there on; searched from a guess near it.
template <typename Before>
int TurningPoint(int count, double guess, const Before& before) {
  int k = guess >= 0 ? (guess < count ? static_cast<int>(guess) : count) : 0;
  while (k > 0 && !before(k - 1)) --k;
  while (k < count && before(k)) ++k;
  return k;
}

}  // namespace

SampleRun SamplesInRows(const RayPath& path, int count, int top, int bottom) {
  const auto guess = [&](int row) { return (row - path.centre - path.x0) / path.dx; };
  int first = 0, last = 0;
  if (path.dx >= 0) {
    first = TurningPoint(count, guess(top), [&](int k) { return RowOf(path, k) < top; });
    last = TurningPoint(count, guess(bottom), [&](int k) { return RowOf(path, k) < bottom; });
  } else {
    first = TurningPoint(count, guess(bottom), [&](int k) { return RowOf(path, k) >= bottom; });
    last = TurningPoint(count, guess(top), [&](int k) { return RowOf(path, k) >= top; });
  }
  return {first, std::max(0, last - first)};
}

void SpreadAlong(const RaySamples& s, std::size_t from, int count, int phase,
                 const double* __restrict window, double dev, double* __restrict update,
                 int stride) {
  const int* at = s.at.data() + from;
  const double* w00 = s.w00.data() + from;
  const double* w01 = s.w01.data() + from;
  const double* w10 = s.w10.data() + from;
  const double* w11 = s.w11.data() + from;
  for (int pass = 0; pass < kSpreadStride; ++pass) {
    const int first = (pass - phase % kSpreadStride + kSpreadStride) % kSpreadStride;
    for (int k = first; k < count; k += kSpreadStride) {
      const double c = dev * window[k];
      double* p = update + at[k];
      p[0] += w00[k] * c;
      p[1] += w01[k] * c;
      p[stride] += w10[k] * c;
      p[stride + 1] += w11[k] * c;
    }
  }
}

}  // namespace lab::sart_internal
