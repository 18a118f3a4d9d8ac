#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry.h"
#include "parallel.h"
#include "reconstruction.h"

namespace lab {

namespace {

// Python's float modulo: the result takes the divisor's sign.
double PyMod(double a, double b) {
  double mod = std::fmod(a, b);
  if (mod != 0.0 && ((b < 0) != (mod < 0))) mod += b;
  return mod;
}

// The order in which iradon_sart visits the views: each next view about 180/phi^2 degrees on
// from the last, the nearest one left.
std::vector<int> GoldenRatioOrder(const std::vector<double>& theta) {
  std::vector<int> remaining(theta.size());
  for (std::size_t i = 0; i < theta.size(); ++i) remaining[i] = static_cast<int>(i);
  std::stable_sort(remaining.begin(), remaining.end(),
                   [&](int a, int b) { return theta[std::size_t(a)] < theta[std::size_t(b)]; });
  std::vector<int> order;
  const double interval = 180;
  double angle = theta[std::size_t(remaining.front())];
  order.push_back(remaining.front());
  remaining.erase(remaining.begin());
  const double golden = (1 + std::sqrt(5.0)) / 2;
  const double increment = interval / std::pow(golden, 2.0);
  while (!remaining.empty()) {
    angle = PyMod(angle + increment, interval);
    const auto count = static_cast<long>(remaining.size());
    long above = std::lower_bound(
                     remaining.begin(), remaining.end(), angle,
                     [&](int index, double value) { return theta[std::size_t(index)] < value; }) -
                 remaining.begin();
    long below = above - 1;
    if (below < 0) below += count;
    above %= count;
    const double diff_below = std::abs(angle - theta[std::size_t(remaining[std::size_t(below)])]);
    const double distance_below =
        std::min(PyMod(diff_below, interval), PyMod(diff_below, -interval));
    const double diff_above = std::abs(angle - theta[std::size_t(remaining[std::size_t(above)])]);
    const double distance_above =
        std::min(PyMod(diff_above, interval), PyMod(diff_above, -interval));
    const long pick = distance_below < distance_above ? below : above;
    order.push_back(remaining[std::size_t(pick)]);
    remaining.erase(remaining.begin() + pick);
  }
  return order;
}

// A ray of one detector bin: its half-length s0 in the disc of radius N/2 - 1, its Ns + 1
// samples ds apart, and the Hamming window over them (the same at every angle).
struct Ray {
  double t = 0, s0 = 0, ds = 0;
  int steps = 0;
  std::vector<double> window;
};

std::vector<Ray> MakeRays(int n) {
  const double radius = n / 2 - 1;
  const double centre = n / 2;
  const double beta = 0.46164;
  std::vector<Ray> rays(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Ray& ray = rays[std::size_t(i)];
    ray.t = i - centre;
    ray.s0 = radius * radius >= ray.t * ray.t ? std::sqrt(radius * radius - ray.t * ray.t) : 0.0;
    ray.steps = 2 * static_cast<int>(std::ceil(2 * ray.s0));
    if (ray.steps == 0) continue;
    ray.ds = 2 * ray.s0 / ray.steps;
    ray.window.resize(std::size_t(ray.steps) + 1);
    for (int k = 0; k <= ray.steps; ++k) {
      ray.window[std::size_t(k)] =
          (1 - beta) - beta * std::cos(2 * std::numbers::pi * k / (ray.steps - 1));
    }
  }
  return rays;
}

// Visits the bilinear footprint of every sample of a ray: visit(pixel index, weight, sample).
// Like scikit-image, a neighbour in row or column 0 is never touched.
template <typename Visit>
void WalkRay(const Ray& ray, int n, double cs, double sn, Visit&& visit) {
  const double centre = n / 2;
  const double dx = -ray.ds * cs;
  const double dy = -ray.ds * sn;
  const double x0 = ray.s0 * cs - ray.t * sn;
  const double y0 = ray.s0 * sn + ray.t * cs;
  for (int k = 0; k <= ray.steps; ++k) {
    const double index_i = x0 + k * dx + centre;
    const double index_j = y0 + k * dy + centre;
    // Both indices are at least N/2 - radius = 1 (up to rounding), so truncation is floor.
    const int i = static_cast<int>(index_i);
    const int j = static_cast<int>(index_j);
    const double di = index_i - i;
    const double dj = index_j - j;
    const std::size_t at = std::size_t(i) * std::size_t(n) + std::size_t(j);
    if (i > 0 && j > 0) visit(at, (1. - di) * (1. - dj) * ray.ds, k);
    if (i > 0 && j < n - 1) visit(at + 1, (1. - di) * dj * ray.ds, k);
    if (i < n - 1 && j > 0) visit(at + std::size_t(n), di * (1 - dj) * ray.ds, k);
    if (i < n - 1 && j < n - 1) visit(at + std::size_t(n) + 1, di * dj * ray.ds, k);
  }
}

// Rays are updated in blocks far enough apart that no two blocks running at once touch the same
// pixel: first the even blocks, then the odd ones. The result does not depend on the thread count.
constexpr int kRayBlock = 8;

}  // namespace

Image Sart(const Sinogram& sinogram, int iterations, double relaxation, const Progress& progress) {
  const int n = sinogram.rows;
  const int m = sinogram.cols;
  const std::vector<double> theta = ViewAngles(m);
  const std::vector<int> order = GoldenRatioOrder(theta);
  const std::vector<Ray> rays = MakeRays(n);
  Image image(n, n);
  std::vector<double> update(image.data.size());
  const int blocks = (n + kRayBlock - 1) / kRayBlock;
  for (int iteration = 0; iteration < iterations; ++iteration) {
    for (std::size_t step = 0; step < order.size(); ++step) {
      const int view = order[step];
      const double angle = theta[std::size_t(view)] / 180. * std::numbers::pi;
      const double cs = std::cos(angle);
      const double sn = std::sin(angle);
      std::fill(update.begin(), update.end(), 0.0);
      // Each ray reads the image as it was before this view and adds its correction to the
      // update; the second walk finds the first one's pixels still in cache.
      for (int parity = 0; parity < 2; ++parity) {
        ParallelFor(0, (blocks + 1 - parity) / 2, [&](int first, int last) {
          for (int block = 2 * first + parity; block < 2 * last + parity; block += 2) {
            for (int b = block * kRayBlock; b < std::min(n, (block + 1) * kRayBlock); ++b) {
              const Ray& ray = rays[std::size_t(b)];
              if (ray.steps == 0) continue;
              double sum = 0;
              double norm = 0;
              WalkRay(ray, n, cs, sn, [&](std::size_t at, double weight, int) {
                sum += weight * image.data[at];
                norm += weight * weight;
              });
              const double dev = norm > 0. ? -(sum - sinogram(b, view)) / norm : 0.;
              WalkRay(ray, n, cs, sn, [&](std::size_t at, double weight, int k) {
                update[at] += dev * weight * ray.window[std::size_t(k)];
              });
            }
          }
        });
      }
      for (std::size_t p = 0; p < update.size(); ++p) image.data[p] += relaxation * update[p];
      if (progress && step % 16 == 15) {
        progress((iteration + static_cast<double>(step + 1) / static_cast<double>(order.size())) /
                 iterations);
      }
    }
  }
  if (progress) progress(1.0);
  return image;
}

}  // namespace lab
