#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry.h"
#include "parallel.h"
#include "reconstruction.h"
#include "sample_sum.h"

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

// The working images carry a margin: stride N + 1 and a row N, all zero, so that every sample
// reads and writes its four neighbours without a test. Like scikit-image, no ray changes row or
// column 0 (their updates are dropped with the margin's), so they stay zero and reading them adds
// nothing; only a ray's norm must leave them out, and it is computed once per view.
std::vector<double> Margined(int n) {
  return std::vector<double>(std::size_t(n + 1) * std::size_t(n + 1));
}

// One ray's samples at one angle: the index of each one's top-left neighbour in the working image
// and its four bilinear weights (times ds), laid out for loops the compiler vectorises; made once
// for the ray's two walks.
struct RaySamples {
  explicit RaySamples(int n)
      : at(std::size_t(4 * n + 8)),
        w00(at.size()),
        w01(at.size()),
        w10(at.size()),
        w11(at.size()),
        norm_terms(at.size()) {}
  std::vector<int> at;
  std::vector<double> w00, w01, w10, w11;
  std::vector<double> norm_terms;  // the squared weights of the neighbours scikit-image touches
};

// Floor of 0 <= x < 2^31, and such a whole number as an int, through x + 2^52, whose last bits
// are x rounded: unlike std::floor and conversions, the compiler vectorises these under the
// default floating-point flags. Comparisons go by the bits (non-negative doubles order as their
// bits do), as GCC does not vectorise a choice made by a floating-point comparison.
constexpr double kShift = 0x1p52;
// 1.0 if `yes`, else 0.0, by masking the bits of 1.0.
double OneIf(bool yes) {
  return std::bit_cast<double>(std::bit_cast<std::int64_t>(1.0) & -static_cast<std::int64_t>(yes));
}
bool Below(double a, double b) {
  return std::bit_cast<std::int64_t>(a) < std::bit_cast<std::int64_t>(b);
}
double FloorOfPositive(double x) {
  const double nearest = (x + kShift) - kShift;
  return nearest - OneIf(Below(x, nearest));
}
int WholeToInt(double x) {
  return static_cast<int>(std::bit_cast<std::int64_t>(x + kShift) & 0x7fffffff);
}

// Lays out the samples of a ray at angle (cs, sn) in the working image of the given stride.
// (The arrays are parameters, restrict-qualified, for GCC to vectorise the loop; built for
// AVX-512, AVX2 and any x86-64, chosen when the program loads, all giving the same bits.)
__attribute__((target_clones("avx512f", "avx2", "default"))) void PlaceSamples(
    const Ray& ray, int n, int stride, double cs, double sn, int* __restrict at,
    double* __restrict w00, double* __restrict w01, double* __restrict w10, double* __restrict w11,
    double* __restrict norm_terms) {
  const double centre = n / 2;
  const double dx = -ray.ds * cs;
  const double dy = -ray.ds * sn;
  const double x0 = ray.s0 * cs - ray.t * sn;
  const double y0 = ray.s0 * sn + ray.t * cs;
  const double ds = ray.ds;
  const double last = n - 1;
  const int count = ray.steps + 1;
  for (int k = 0; k < count; ++k) {
    const double index_i = x0 + k * dx + centre;
    const double index_j = y0 + k * dy + centre;
    // Both indices are at least N/2 - radius = 1 (up to rounding).
    const double i = FloorOfPositive(index_i);
    const double j = FloorOfPositive(index_j);
    const double di = index_i - i;
    const double dj = index_j - j;
    at[k] = WholeToInt(i * stride + j);
    w00[k] = (1. - di) * (1. - dj) * ds;
    w01[k] = (1. - di) * dj * ds;
    w10[k] = di * (1. - dj) * ds;
    w11[k] = di * dj * ds;
    // Neighbours in row or column 0 or beyond N - 1 are left out: times 0, they add nothing.
    const double top = OneIf(Below(0., i)), bottom = OneIf(Below(i, last));
    const double left = OneIf(Below(0., j)), right = OneIf(Below(j, last));
    norm_terms[k] = ((w00[k] * w00[k]) * (top * left) + (w01[k] * w01[k]) * (top * right)) +
                    ((w10[k] * w10[k]) * (bottom * left) + (w11[k] * w11[k]) * (bottom * right));
  }
}

void PlaceSamples(const Ray& ray, int n, int stride, double cs, double sn, RaySamples& s) {
  PlaceSamples(ray, n, stride, cs, sn, s.at.data(), s.w00.data(), s.w01.data(), s.w10.data(),
               s.w11.data(), s.norm_terms.data());
}

// The ray's sum over the image.
double SumAlong(const RaySamples& s, int count, const double* image, int stride) {
  return SumOfSamples(s.at.data(), s.w00.data(), s.w01.data(), s.w10.data(), s.w11.data(), count,
                      image, stride);
}

// The ray's norm: its squared weights, summed.
double NormOf(const RaySamples& s, int count) {
  const double* terms = s.norm_terms.data();
  return SumOf(count, [&](int k) { return terms[k]; });
}

// Spreads a ray's correction over its samples' neighbours, weighted by the Hamming window.
// Samples ds apart (about half a pixel) share neighbours; taken every kSpreadStride-th, in as many
// passes, they mostly do not, so that an addition need not wait for the one before.
constexpr int kSpreadStride = 4;
void SpreadAlong(const RaySamples& s, int count, const double* __restrict window, double dev,
                 double* __restrict update, int stride) {
  const int* at = s.at.data();
  const double* w00 = s.w00.data();
  const double* w01 = s.w01.data();
  const double* w10 = s.w10.data();
  const double* w11 = s.w11.data();
  for (int first = 0; first < kSpreadStride; ++first) {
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

// Rays are updated in blocks far enough apart that no two blocks running at once touch the same
// pixel: first the even blocks, then the odd ones. The result does not depend on the thread count.
constexpr int kRayBlock = 8;

// Each thread's samples of one ray, made once for the largest grid it has seen.
RaySamples& SamplesOfThisThread(int n) {
  thread_local std::unique_ptr<RaySamples> samples;
  if (!samples || samples->at.size() < std::size_t(4 * n + 8)) {
    samples = std::make_unique<RaySamples>(n);
  }
  return *samples;
}

// Rows of the image's update taken together.
constexpr int kRowChunk = 16;

}  // namespace

Image Sart(const Sinogram& sinogram, int iterations, double relaxation, const Progress& progress) {
  const int n = sinogram.rows;
  const int m = sinogram.cols;
  const std::vector<double> theta = ViewAngles(m);
  const std::vector<int> order = GoldenRatioOrder(theta);
  const std::vector<Ray> rays = MakeRays(n);
  std::vector<double> image = Margined(n);
  std::vector<double> update = Margined(n);
  const int stride = n + 1;
  // Each ray's norm depends only on the geometry: found in the first pass, kept for the others.
  std::vector<double> norms(std::size_t(m) * std::size_t(n));
  const int blocks = (n + kRayBlock - 1) / kRayBlock;
  // A view takes three short phases (even blocks, odd blocks, the image's update), each needing
  // the one before: a parallel loop each.
  const auto run = [](int count, const auto& item) {
    ParallelFor(0, count, [&](int first, int last) {
      for (int i = first; i < last; ++i) item(i);
    });
  };
  for (int iteration = 0; iteration < iterations; ++iteration) {
    for (std::size_t step = 0; step < order.size(); ++step) {
      const int view = order[step];
      const double angle = theta[std::size_t(view)] / 180. * std::numbers::pi;
      const double cs = std::cos(angle);
      const double sn = std::sin(angle);
      double* view_norms = norms.data() + std::size_t(view) * std::size_t(n);
      // Each ray reads the image as it was before this view and adds its correction to the
      // update.
      for (int parity = 0; parity < 2; ++parity) {
        run((blocks + 1 - parity) / 2, [&](int i) {
          RaySamples& samples = SamplesOfThisThread(n);
          const int block = 2 * i + parity;
          for (int b = block * kRayBlock; b < std::min(n, (block + 1) * kRayBlock); ++b) {
            const Ray& ray = rays[std::size_t(b)];
            if (ray.steps == 0) continue;
            const int count = ray.steps + 1;
            PlaceSamples(ray, n, stride, cs, sn, samples);
            if (iteration == 0) view_norms[b] = NormOf(samples, count);
            const double sum = SumAlong(samples, count, image.data(), stride);
            const double norm = view_norms[b];
            const double dev = norm > 0. ? -(sum - sinogram(b, view)) / norm : 0.;
            SpreadAlong(samples, count, ray.window.data(), dev, update.data(), stride);
          }
        });
      }
      // Rows and columns 0 and the margin take no update; the update is cleared for the next
      // view on the way.
      run((n + kRowChunk) / kRowChunk, [&](int chunk) {
        for (int r = chunk * kRowChunk; r < std::min(n + 1, (chunk + 1) * kRowChunk); ++r) {
          double* out = image.data() + std::size_t(r) * std::size_t(stride);
          double* add = update.data() + std::size_t(r) * std::size_t(stride);
          if (r > 0 && r < n) {
            for (int c = 1; c < n; ++c) {
              out[c] += relaxation * add[c];
              add[c] = 0;
            }
            add[0] = add[n] = 0;
          } else {
            std::fill_n(add, stride, 0.0);
          }
        }
      });
      if (progress && step % 16 == 15) {
        progress((iteration + static_cast<double>(step + 1) / static_cast<double>(order.size())) /
                 iterations);
      }
    }
  }
  if (progress) progress(1.0);
  Image result(n, n);
  for (int r = 0; r < n; ++r) {
    std::copy_n(image.begin() + std::ptrdiff_t(r) * stride, n,
                result.data.begin() + std::ptrdiff_t(r) * n);
  }
  return result;
}

}  // namespace lab
