#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <vector>

#include "geometry.h"
#include "kept_buffer.h"
#include "parallel.h"
#include "reconstruction.h"
#include "sample_sum.h"
#include "team.h"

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

// Where a ray's samples lie at one angle: sample k at row index x0 + k dx + centre and column
// index y0 + k dy + centre of the image.
struct RayPath {
  double x0, y0, dx, dy, centre;
};

RayPath PathOf(const Ray& ray, int n, double cs, double sn) {
  return {ray.s0 * cs - ray.t * sn, ray.s0 * sn + ray.t * cs, -ray.ds * cs, -ray.ds * sn,
          static_cast<double>(n / 2)};
}

// Lays out a ray's samples: the index of each one's top-left neighbour in a working image of the
// given stride, its four bilinear weights (times ds) and, unless null, the terms of its norm. (The
// arrays are parameters, restrict-qualified, for GCC to vectorise the loop; built for AVX-512,
// AVX2 and any x86-64, chosen when the program loads, all giving the same bits.)
__attribute__((target_clones("avx512f", "avx2", "default"))) void PlaceSamples(
    const RayPath& path, double ds, int n, int count, int stride, int* __restrict at,
    double* __restrict w00, double* __restrict w01, double* __restrict w10, double* __restrict w11,
    double* __restrict norm_terms) {
  const double x0 = path.x0, y0 = path.y0, dx = path.dx, dy = path.dy, centre = path.centre;
  const double last = n - 1;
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
    if (norm_terms == nullptr) continue;
    // Neighbours in row or column 0 or beyond N - 1 are left out: times 0, they add nothing.
    const double top = OneIf(Below(0., i)), bottom = OneIf(Below(i, last));
    const double left = OneIf(Below(0., j)), right = OneIf(Below(j, last));
    norm_terms[k] = ((w00[k] * w00[k]) * (top * left) + (w01[k] * w01[k]) * (top * right)) +
                    ((w10[k] * w10[k]) * (bottom * left) + (w11[k] * w11[k]) * (bottom * right));
  }
}

// A ray's samples: the index of each one's top-left neighbour and its four bilinear weights
// (times ds), laid out for loops the compiler vectorises.
struct RaySamples {
  explicit RaySamples(std::size_t capacity) {
    for (std::vector<double>* each : {&w00, &w01, &w10, &w11, &norm_terms}) each->resize(capacity);
    at.resize(capacity);
  }
  std::vector<int> at;
  std::vector<double> w00, w01, w10, w11;
  std::vector<double> norm_terms;  // the squared weights of the neighbours scikit-image touches
};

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

// A sample's four neighbours lie within sqrt(2) of its ray, and rays are one pixel apart, so rays
// three or more apart never touch the same pixel. Per view, the rays are taken in blocks of
// kBlockRays neighbours: first the even blocks, then the odd ones, each block's rays in order.
// Blocks of one parity are at least kBlockRays + 1 rays apart, so that each pixel's update takes
// its rays' terms in the same order whichever thread takes which block, and in whatever order
// they come: the threads take the blocks as each is free, and a slower core holds up no other.
constexpr int kBlockRays = 8;

// The blocks of one parity, the longest rays first: those left for last are short, and a thread
// that finishes early waits little for the other.
std::vector<int> BlocksLongestFirst(const std::vector<Ray>& rays, int parity) {
  const int n = static_cast<int>(rays.size());
  const auto samples = [&](int block) {
    long long count = 0;
    for (int r = block * kBlockRays; r < std::min(n, (block + 1) * kBlockRays); ++r)
      count += rays[std::size_t(r)].steps;
    return count;
  };
  std::vector<int> blocks;
  for (int block = parity; block * kBlockRays < n; block += 2) {
    if (samples(block) > 0) blocks.push_back(block);
  }
  std::stable_sort(blocks.begin(), blocks.end(),
                   [&](int a, int b) { return samples(a) > samples(b); });
  return blocks;
}

// Each view's update is added to the image in this many pieces of rows, taken as the blocks are.
constexpr int kRowPieces = 16;

// The norms' and the image's and update's buffers of one call are kept for the next, up to 4 MiB
// each (N up to 512): the pages of fresh ones cost the kernel's page faults at every call, some
// 5 % of an iteration at N = 256, where at larger sizes the sums far outweigh them.
constexpr std::size_t kKeptValues = std::size_t{1} << 19;

// A kept buffer of `size` zeros.
std::vector<double> ZerosFrom(KeptBuffer& kept, std::size_t size) {
  std::vector<double> buffer = kept.Take(size);
  std::fill(buffer.begin(), buffer.end(), 0.0);
  return buffer;
}

}  // namespace

Image Sart(const Sinogram& sinogram, int iterations, double relaxation, const Progress& progress) {
  const int n = sinogram.rows;
  const int m = sinogram.cols;
  const std::vector<double> theta = ViewAngles(m);
  const std::vector<int> order = GoldenRatioOrder(theta);
  const std::vector<Ray> rays = MakeRays(n);
  // The working image carries a margin: stride N + 1 and a row N, all zero, so that every sample
  // reads and writes its four neighbours without a test. Like scikit-image, no ray changes row or
  // column 0 (their updates are dropped with the margin's), so they stay zero and reading them adds
  // nothing; only a ray's norm must leave them out, and it is computed once per view.
  const int stride = n + 1;
  const std::size_t cells = std::size_t(n + 1) * std::size_t(stride);
  // Each ray's norm depends only on the geometry: found in the first pass, kept for the others.
  static KeptBuffer kept_norms(kKeptValues), kept_image(kKeptValues), kept_update(kKeptValues);
  std::vector<double> norms = ZerosFrom(kept_norms, std::size_t(m) * std::size_t(n));
  std::vector<double> image = ZerosFrom(kept_image, cells);
  std::vector<double> update = ZerosFrom(kept_update, cells);
  const std::array<std::vector<int>, 2> blocks = {BlocksLongestFirst(rays, 0),
                                                  BlocksLongestFirst(rays, 1)};
  RunAsTeam(ThreadCount(), [&](TeamMember& member) {
    RaySamples samples(std::size_t(2 * n));  // a ray has at most 2 N - 3 samples
    for (int iteration = 0; iteration < iterations; ++iteration) {
      const bool first_pass = iteration == 0;
      for (std::size_t step = 0; step < order.size(); ++step) {
        const int view = order[step];
        const double angle = theta[std::size_t(view)] / 180. * std::numbers::pi;
        const double cs = std::cos(angle);
        const double sn = std::sin(angle);
        double* view_norms = norms.data() + std::size_t(view) * std::size_t(n);
        // A ray's sum over the image, and its correction spread at once from the same samples.
        const auto take_ray = [&](int r) {
          const Ray& ray = rays[std::size_t(r)];
          const int count = ray.steps + 1;
          PlaceSamples(PathOf(ray, n, cs, sn), ray.ds, n, count, stride, samples.at.data(),
                       samples.w00.data(), samples.w01.data(), samples.w10.data(),
                       samples.w11.data(), first_pass ? samples.norm_terms.data() : nullptr);
          const double sum =
              SumOfSamples(samples.at.data(), samples.w00.data(), samples.w01.data(),
                           samples.w10.data(), samples.w11.data(), count, image.data(), stride);
          if (first_pass) {
            const double* terms = samples.norm_terms.data();
            view_norms[r] = SumOf(count, [&](int k) { return terms[k]; });
          }
          const double norm = view_norms[r];
          const double deviation = norm > 0. ? -(sum - sinogram(r, view)) / norm : 0.;
          SpreadAlong(samples, count, ray.window.data(), deviation, update.data(), stride);
        };
        for (const std::vector<int>& parity : blocks) {
          int item = 0;
          while (member.Claim(static_cast<int>(parity.size()), item)) {
            const int block = parity[std::size_t(item)];
            for (int r = block * kBlockRays; r < std::min(n, (block + 1) * kBlockRays); ++r) {
              if (rays[std::size_t(r)].steps > 0) take_ray(r);
            }
          }
          if (!member.Sync()) return;
        }
        // Rows 1 ... N take the update, but for rows and columns 0 and the margin, and the update
        // is cleared for the next view on the way.
        int piece = 0;
        while (member.Claim(kRowPieces, piece)) {
          for (int row = 1 + piece * n / kRowPieces; row < 1 + (piece + 1) * n / kRowPieces;
               ++row) {
            double* add = update.data() + std::size_t(row) * std::size_t(stride);
            double* out = image.data() + std::size_t(row) * std::size_t(stride);
            if (row < n) {
              for (int c = 1; c < n; ++c) out[c] += relaxation * add[c];
            }
            std::fill_n(add, stride, 0.0);
          }
        }
        if (!member.Sync()) return;
        if (progress && member.index() == 0 && step % 16 == 15) {
          progress((iteration + static_cast<double>(step + 1) / static_cast<double>(order.size())) /
                   iterations);
        }
      }
    }
  });
  if (progress) progress(1.0);
  Image result(n, n);
  for (int r = 0; r < n; ++r) {
    std::copy_n(image.data() + std::size_t(r) * std::size_t(stride), n,
                result.data.begin() + std::ptrdiff_t(r) * n);
  }
  kept_image.Give(std::move(image));
  kept_update.Give(std::move(update));
  kept_norms.Give(std::move(norms));
  return result;
}

}  // namespace lab
