#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include "geometry.h"
#include "kept_buffer.h"
#include "parallel.h"
#include "reconstruction.h"
#include "sample_sum.h"
#include "team.h"
#include "x86_intrinsics.h"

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

// The row of sample k's top-left neighbour, as PlaceSamples finds it. Rows are monotone in k.
int RowOf(const RayPath& path, int k) {
  return static_cast<int>(FloorOfPositive(path.x0 + k * path.dx + path.centre));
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

// The first k in [0, count) where `before` turns false, `before` being true up to some k and
// false from there on; searched from a guess near it.
template <typename Before>
int TurningPoint(int count, double guess, const Before& before) {
  int k = guess >= 0 ? (guess < count ? static_cast<int>(guess) : count) : 0;
  while (k > 0 && !before(k - 1)) --k;
  while (k < count && before(k)) ++k;
  return k;
}

// A ray's samples whose top-left neighbours lie in rows [top, bottom): one run of them.
struct SampleRun {
  int first = 0, count = 0;
};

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

// The image is cut into this many bands of rows, whatever the number of threads, so that the
// result does not depend on it; a thread keeps the same bands for the whole run. With two, each
// ray across bands has a part in both.
constexpr int kBands = 2;

// Per view, the rays across bands are taken in chunks of kChunkRays (in the order FromBothEnds
// gives), each band's rays alone in as many shares of about as many samples. In a team, a band
// sums its parts of chunk c and lets the other know, takes its share c of its rays alone, then
// spreads the updates of chunk c - kLag, whose sums the other band has had that long to give. A
// chunk's samples are kept from its sums to its updates, in one of kLag + 1 stores; a chunk of a
// few rays stays in the core's cache meanwhile. One thread alone takes the same shares and chunks
// in the same turns, each ray across bands whole at its chunk's turn for updates.
constexpr int kChunkRays = 16;
constexpr int kLag = 1;

// A member of a wide team (more threads than bands) takes at least this many rows.
constexpr int kLeastRowsAMember = 8;

// The rays across two bands, taken from both ends of their ray order in turn, kChunkRays / 2
// neighbours at a time. A ray and its mirror image through the centre have about the same parts,
// each in the other band, so that a chunk has about as much work in each band, and neither waits
// long for the other's sums; neighbours read and update much the same pixels.
void FromBothEnds(const std::vector<int>& rays, std::vector<int>& order) {
  constexpr std::size_t kNeighbours = kChunkRays / 2;
  order.clear();
  std::size_t front = 0, back = rays.size();
  for (bool from_front = true; front < back; from_front = !from_front) {
    const std::size_t count = std::min(kNeighbours, back - front);
    const std::size_t first = from_front ? front : back - count;
    order.insert(order.end(), rays.begin() + std::ptrdiff_t(first),
                 rays.begin() + std::ptrdiff_t(first + count));
    if (from_front) {
      front += count;
    } else {
      back -= count;
    }
  }
}

// Cuts `alone`, rays of a band alone, into `shares` shares of about as many samples: share c is
// alone[starts[c]] ... alone[starts[c + 1] - 1].
void ShareOut(const std::vector<Ray>& rays, const std::vector<int>& alone, int shares,
              std::vector<std::size_t>& starts) {
  long long samples_alone = 0;
  for (const int r : alone) samples_alone += rays[std::size_t(r)].steps + 1;
  starts.assign(std::size_t(shares) + 1, alone.size());
  starts[0] = 0;
  std::size_t i = 0;
  long long before = 0;
  for (int c = 1; c < shares; ++c) {
    const long long start = samples_alone * c / shares;
    for (; i < alone.size(); ++i) {
      const long long next = before + rays[std::size_t(alone[i])].steps + 1;
      if (next > start) break;
      before = next;
    }
    starts[std::size_t(c)] = i;
  }
}

// The order in which a band's update takes its rays in a view, whether one thread keeps all
// bands, each its own, or a wide team shares them out by rows: share c of its rays alone, then
// chunk c - kLag of the rays across bands, for c = 0, 1, ...
void BandOrder(const std::vector<Ray>& rays, const std::vector<SampleRun>& runs,
               std::vector<int>& alone, std::vector<int>& across_by_ray, std::vector<int>& across,
               std::vector<int>& order) {
  const int n = static_cast<int>(rays.size());
  alone.clear();
  across_by_ray.clear();
  for (int r = 0; r < n; ++r) {
    const int count = runs[std::size_t(r)].count;
    if (count == rays[std::size_t(r)].steps + 1) {
      alone.push_back(r);
    } else if (count > 0) {
      across_by_ray.push_back(r);
    }
  }
  FromBothEnds(across_by_ray, across);
  const int chunks = static_cast<int>((across.size() + kChunkRays - 1) / kChunkRays);
  const int shares = std::max(chunks, 1);
  std::vector<std::size_t> starts;
  ShareOut(rays, alone, shares, starts);
  order.clear();
  for (int c = 0; c < std::max(shares, chunks + kLag); ++c) {
    if (c < shares) {
      order.insert(order.end(), alone.begin() + std::ptrdiff_t(starts[std::size_t(c)]),
                   alone.begin() + std::ptrdiff_t(starts[std::size_t(c) + 1]));
    }
    const int ready = c - kLag;
    if (ready < 0 || ready >= chunks) continue;
    const std::size_t first = std::size_t(ready) * kChunkRays;
    const std::size_t last = std::min(across.size(), first + kChunkRays);
    order.insert(order.end(), across.begin() + std::ptrdiff_t(first),
                 across.begin() + std::ptrdiff_t(last));
  }
}

// A band's sums of its parts of a chunk of rays across bands, on cache lines of their own:
// the other band reads them while this one writes the next chunk's.
struct alignas(64) ChunkSums {
  std::array<double, kChunkRays> sums;       // the samples' terms
  std::array<double, kChunkRays> norm_sums;  // and their squared weights
};

// A band's own data. A ray's samples whose top-left neighbours lie in the band's rows make its
// part of the ray: they read the band's rows and the next band's first row, and spread their
// update into the same rows. The band keeps its own copy of that row, as the next band does, so
// that neither reads the other's image. A ray with all its samples in one band is that band's
// alone; a ray across bands needs the sums of its parts in all of them.
struct alignas(64) Band {
  int top = 0, bottom = 0;                // rows [top, bottom) of the working image
  std::vector<SampleRun> runs;            // each ray's part
  std::vector<int> alone;                 // the rays of this band alone, in ray order
  std::vector<std::size_t> share_starts;  // where each share of them starts, and where they end
  std::vector<int> across;                // the rays across bands, in chunk order
  std::vector<int> across_by_ray;         // and in ray order
  std::vector<RaySamples> kept;           // the last kLag + 1 chunks of them
  std::vector<ChunkSums> chunk_sums;      // of each chunk of them
  std::vector<double> image;              // rows top ... bottom
  std::vector<double> update;             // rows top ... bottom
  // The update's rows top and bottom, of the views visited in even turns and in odd ones: a band
  // may finish its next view before the other has read them.
  std::vector<double> edges;
  double* Row(std::vector<double> Band::*rows, int r, int stride) {
    return (this->*rows).data() + std::size_t(r - top) * std::size_t(stride);
  }
  double* TopEdge(std::size_t visit) { return edges.data() + (visit % 2) * edges.size() / 2; }
  double* BottomEdge(std::size_t visit) { return TopEdge(visit) + edges.size() / 4; }
};

// The norms and the bands, with all their storage, of one call are kept for the next, up to 4 MiB
// a buffer (N up to 512): the pages of fresh ones cost the kernel's page faults at every call,
// some 5 % of an iteration at N = 256, where at larger sizes the sums far outweigh them. Fresh
// storage freed at every call also let the allocator give pages back to the system, so that even
// the caller's new image was faulted in again: 2 ms an iteration at N = 256 on two threads.
constexpr std::size_t kKeptValues = std::size_t{1} << 19;

// The bands lent to one call at a time; a call that finds them lent out makes its own.
class KeptBands {
 public:
  std::vector<Band> Take(int count) {
    std::vector<Band> bands;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      bands.swap(kept_);
    }
    bands.resize(std::size_t(count));
    return bands;
  }
  // Keeps `bands` unless a buffer of theirs is over the limit.
  void Give(std::vector<Band>&& bands) {
    for (const Band& each : bands) {
      if (each.image.capacity() > kKeptValues || each.update.capacity() > kKeptValues) return;
    }
    const std::lock_guard<std::mutex> hold(mutex_);
    kept_ = std::move(bands);
  }

 private:
  std::mutex mutex_;
  std::vector<Band> kept_;
};

// A kept buffer of `size` zeros.
std::vector<double> ZerosFrom(KeptBuffer& kept, std::size_t size) {
  std::vector<double> buffer = kept.Take(size);
  std::fill(buffer.begin(), buffer.end(), 0.0);
  return buffer;
}

// Cuts [0, weights.size()) into `parts` runs of about equal weight, each at least one item long:
// run p is [starts[p], starts[p + 1]).
std::vector<int> EvenRuns(const std::vector<double>& weights, int parts) {
  const int items = static_cast<int>(weights.size());
  double total = 0;
  for (const double w : weights) total += w;
  std::vector<int> starts(std::size_t(parts) + 1, items);
  starts[0] = 0;
  double before = 0;
  int i = 0;
  for (int p = 1; p < parts; ++p) {
    const double target = total * p / parts;
    while (i < items && before + weights[std::size_t(i)] / 2 < target)
      before += weights[std::size_t(i++)];
    starts[std::size_t(p)] = std::clamp(i, starts[std::size_t(p) - 1] + 1, items - (parts - p));
    for (; i < starts[std::size_t(p)]; ++i) before += weights[std::size_t(i)];
  }
  return starts;
}

// Asks for the image rows that samples read, ahead of their sum: in a wide team they were last
// written on other cores, and asked for all at once they come over together rather than one by
// one as the sum reaches them. (Every other sample's, as the next one's mostly share them.)
void AskForNeighbours(const int* at, int count, const double* image, int stride) {
#if defined(__x86_64__)
  for (int k = 0; k < count; k += 2) {
    _mm_prefetch(reinterpret_cast<const char*>(image + at[k]), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(image + at[k] + stride), _MM_HINT_T0);
  }
#else
  (void)at, (void)count, (void)image, (void)stride;
#endif
}

// What one SART call works on, for a team of more members than bands.
struct SartWork {
  const Sinogram& sinogram;
  const std::vector<double>& theta;
  const std::vector<int>& order;
  const std::vector<Ray>& rays;
  std::vector<double>& norms;
  std::vector<Band>& band;
  int iterations;
  double relaxation;
  const Progress& progress;
};

// Rows a ... b - 1 of a band's update, kept by one member of a wide team, with a row more on
// either side for the samples whose neighbours lie partly in them.
struct UpdatePiece {
  int b = 0;  // the band
  int first = 0, last = 0;
  std::vector<double> update;  // rows first - 1 ... last
  double* Row(int r, int stride) {
    return update.data() + std::size_t(r - first + 1) * std::size_t(stride);
  }
};

// SART on a team of more members than bands, with the bits of one thread. A view takes two
// phases. First, each member takes whole rays: their parts' sums, as a band's thread would have
// made them, and their corrections. Then each member takes rows: the pieces of every band's
// update in its rows, each ray's samples in them spread in the band's own order, so that every
// value of the update is added up as on one thread; then those rows of the image. Only the
// corrections and the image's rows pass between members, at two barriers a view.
void SartWideTeam(const SartWork& work, int members) {
  const Sinogram& sinogram = work.sinogram;
  const std::vector<Ray>& rays = work.rays;
  std::vector<Band>& band = work.band;
  const int n = sinogram.rows;
  const int stride = n + 1;
  const int bands = static_cast<int>(band.size());
  // Members take rays of about as many samples, and rows of about as much of the disc.
  std::vector<double> ray_weights(static_cast<std::size_t>(n)),
      row_weights(static_cast<std::size_t>(n) + 1);
  for (int r = 0; r < n; ++r) ray_weights[std::size_t(r)] = rays[std::size_t(r)].steps + 8.0;
  const double radius = n / 2 - 1, centre = n / 2;
  for (int r = 0; r <= n; ++r) {
    const double y = r + 0.5 - centre;
    row_weights[std::size_t(r)] =
        8.0 + (radius * radius > y * y ? 2 * std::sqrt(radius * radius - y * y) : 0);
  }
  const std::vector<int> ray_starts = EvenRuns(ray_weights, members);
  const std::vector<int> row_starts = EvenRuns(row_weights, members);
  std::vector<double> corrections(static_cast<std::size_t>(n));
  for (int b = 0; b < bands; ++b) {
    Band& own = band[std::size_t(b)];
    own.runs.assign(std::size_t(n), SampleRun{});
    const std::size_t rows = std::size_t(own.bottom - own.top + 1) * std::size_t(stride);
    own.image.assign(rows, 0.0);
    own.update.clear();
  }
  RunAsTeam(members, [&](TeamMember& member) {
    const int me = member.index();
    // This member's rows, cut at the bands' boundaries: a boundary row, which both bands keep,
    // lies in one member's rows, and that member takes both bands' pieces of it.
    std::vector<UpdatePiece> pieces;
    for (int b = 0; b < bands; ++b) {
      const Band& own = band[std::size_t(b)];
      const int last = b + 1 < bands ? own.bottom + 1 : own.bottom;
      const int first = std::max(own.top, row_starts[std::size_t(me)]);
      const int beyond = std::min(last, row_starts[std::size_t(me) + 1]);
      if (first >= beyond) continue;
      UpdatePiece piece;
      piece.b = b;
      piece.first = first;
      piece.last = beyond;
      piece.update.assign(std::size_t(beyond - first + 2) * std::size_t(stride), 0.0);
      pieces.push_back(std::move(piece));
    }
    RaySamples samples(std::size_t(2 * n));
    std::vector<int> alone, across_by_ray, across, spread_order;
    if (!member.Sync()) return;
    for (int iteration = 0; iteration < work.iterations; ++iteration) {
      const bool first_pass = iteration == 0;
      for (std::size_t step = 0; step < work.order.size(); ++step) {
        const int view = work.order[step];
        const double angle = work.theta[std::size_t(view)] / 180. * std::numbers::pi;
        const double cs = std::cos(angle);
        const double sn = std::sin(angle);
        double* view_norms = work.norms.data() + std::size_t(view) * std::size_t(n);
        // Whole rays: each one's parts, their sums added in band order, and its correction.
        for (int r = ray_starts[std::size_t(me)]; r < ray_starts[std::size_t(me) + 1]; ++r) {
          const Ray& ray = rays[std::size_t(r)];
          const RayPath path = PathOf(ray, n, cs, sn);
          double sum = 0, norm = 0;
          int parts = 0;
          for (int b = 0; b < bands; ++b) {
            Band& own = band[std::size_t(b)];
            const SampleRun run = ray.steps == 0
                                      ? SampleRun{}
                                      : SamplesInRows(path, ray.steps + 1, own.top, own.bottom);
            own.runs[std::size_t(r)] = run;
            if (run.count == 0) continue;
            ++parts;
            PlaceSamples(path, ray.ds, n, run.first, run.count, own.top, stride, samples.at.data(),
                         samples.w00.data(), samples.w01.data(), samples.w10.data(),
                         samples.w11.data(), first_pass ? samples.norm_terms.data() : nullptr);
            AskForNeighbours(samples.at.data(), run.count, own.image.data(), stride);
            const double part = SumOfSamples(
                samples.at.data(), samples.w00.data(), samples.w01.data(), samples.w10.data(),
                samples.w11.data(), run.count, own.image.data(), stride);
            const double* terms = samples.norm_terms.data();
            const double part_norm =
                first_pass ? SumOf(run.count, [&](int k) { return terms[k]; }) : 0.0;
            if (run.count == ray.steps + 1) {
              // A ray of one band alone: its part's sum is its sum.
              sum = part;
              norm = part_norm;
            } else {
              sum += part;
              norm += part_norm;
            }
          }
          if (first_pass && parts > 0) view_norms[r] = norm;
          const double used_norm = parts > 0 ? view_norms[r] : 0.;
          corrections[std::size_t(r)] =
              used_norm > 0. ? -(sum - sinogram(r, view)) / used_norm : 0.;
        }
        if (!member.Sync()) return;
        // This member's rows: each band's rays in the band's order, the samples whose
        // neighbours lie partly in them.
        int ordered = -1;
        for (UpdatePiece& piece : pieces) {
          const Band& own = band[std::size_t(piece.b)];
          if (ordered != piece.b) {
            BandOrder(rays, own.runs, alone, across_by_ray, across, spread_order);
            ordered = piece.b;
          }
          const int top = std::max(piece.first - 1, own.top);
          const int bottom = std::min(piece.last, own.bottom);
          for (const int r : spread_order) {
            const Ray& ray = rays[std::size_t(r)];
            const RayPath path = PathOf(ray, n, cs, sn);
            const SampleRun part = own.runs[std::size_t(r)];
            const SampleRun run = SamplesInRows(path, ray.steps + 1, top, bottom);
            if (run.count == 0) continue;
            PlaceSamples(path, ray.ds, n, run.first, run.count, piece.first - 1, stride,
                         samples.at.data(), samples.w00.data(), samples.w01.data(),
                         samples.w10.data(), samples.w11.data(), nullptr);
            SpreadAlong(samples, 0, run.count, run.first - part.first,
                        ray.window.data() + run.first, corrections[std::size_t(r)],
                        piece.update.data(), stride);
          }
        }
        // Rows and columns 0 and the margin take no update; a row two bands keep takes the
        // upper band's update of it, then the lower's, in both.
        for (UpdatePiece& piece : pieces) {
          Band& own = band[std::size_t(piece.b)];
          for (int r = std::max(piece.first, std::max(own.top + 1, 1));
               r < std::min(piece.last, std::min(own.bottom, n)); ++r) {
            double* out = own.Row(&Band::image, r, stride);
            const double* add = piece.Row(r, stride);
            for (int c = 1; c < n; ++c) out[c] += work.relaxation * add[c];
          }
        }
        for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
          UpdatePiece& upper = pieces[p];
          UpdatePiece& lower = pieces[p + 1];
          const int row = band[std::size_t(lower.b)].top;
          if (upper.b + 1 != lower.b || upper.last != row + 1 || lower.first != row) continue;
          const double* first = upper.Row(row, stride);
          const double* second = lower.Row(row, stride);
          for (Band* each : {&band[std::size_t(upper.b)], &band[std::size_t(lower.b)]}) {
            double* out = each->Row(&Band::image, row, stride);
            for (int c = 1; c < n; ++c) out[c] += work.relaxation * (first[c] + second[c]);
          }
        }
        for (UpdatePiece& piece : pieces) std::fill(piece.update.begin(), piece.update.end(), 0.0);
        if (work.progress && me == 0 && step % 16 == 15) {
          work.progress(
              (iteration + static_cast<double>(step + 1) / static_cast<double>(work.order.size())) /
              work.iterations);
        }
        if (!member.Sync()) return;
      }
    }
  });
}

}  // namespace

Image Sart(const Sinogram& sinogram, int iterations, double relaxation, const Progress& progress) {
  const int n = sinogram.rows;
  const int m = sinogram.cols;
  const std::vector<double> theta = ViewAngles(m);
  const std::vector<int> order = GoldenRatioOrder(theta);
  const std::shared_ptr<const std::vector<Ray>> kept_rays = RaysFor(n);
  const std::vector<Ray>& rays = *kept_rays;
  // The working image carries a margin: stride N + 1 and a row N, all zero, so that every sample
  // reads and writes its four neighbours without a test. Like scikit-image, no ray changes row or
  // column 0 (their updates are dropped with the margin's), so they stay zero and reading them adds
  // nothing; only a ray's norm must leave them out, and it is computed once per view.
  const int stride = n + 1;
  // Each ray's norm depends only on the geometry: found in the first pass, kept for the others.
  static KeptBuffer kept_norms(kKeptValues);
  static KeptBands kept_bands;
  std::vector<double> norms = ZerosFrom(kept_norms, std::size_t(m) * std::size_t(n));
  // Bands split rows 0 ... N - 1 evenly (the disc, and so the work, is about the same in each);
  // the last one also holds the margin's row N.
  const int bands = std::min(kBands, n);
  std::vector<Band> band = kept_bands.Take(bands);
  for (int b = 0; b < bands; ++b) {
    band[std::size_t(b)].top = b * n / bands;
    band[std::size_t(b)].bottom = b + 1 < bands ? (b + 1) * n / bands : n + 1;
  }
  // Per view, a band's update takes in turn a share of its rays alone and a chunk of the rays
  // across bands (see kChunkRays), in an order the geometry alone sets, whether one thread keeps
  // all bands or each its own. In a team, a thread waits for the others' sums of a chunk only when
  // it is to spread the chunk's updates. It hands on the two edge rows of its update and updates
  // its other rows while the others finish their updates, then the edge rows with theirs. Only
  // the sums and the edge rows pass from one thread to another.
  // More threads than bands share the work out by rays and rows instead, to the same bits, at a
  // cost of laying the samples out twice: worth it from three threads on, each with some rows.
  const auto band_team = [&](TeamMember& member) {
    const int mine = member.ShareBegin(bands), beyond = member.ShareEnd(bands);
    const bool alone = member.count() == 1;
    for (int b = mine; b < beyond; ++b) {
      Band& own = band[std::size_t(b)];
      own.runs.resize(std::size_t(n));
      own.alone.reserve(std::size_t(n));
      own.across.reserve(std::size_t(n));
      own.across_by_ray.reserve(std::size_t(n));
      if (!alone) own.kept.resize(kLag + 1);
      own.chunk_sums.resize(std::size_t(n / kChunkRays + 1));
      const std::size_t rows = std::size_t(own.bottom - own.top + 1) * std::size_t(stride);
      own.image.assign(rows, 0.0);
      own.update.assign(rows, 0.0);
      own.edges.resize(4 * std::size_t(stride));
    }
    RaySamples samples(std::size_t(2 * n));  // a ray has at most 2 N - 3 samples
    const auto place = [&](RaySamples& s, std::size_t from, const Band& own, const Ray& ray,
                           const RayPath& path, SampleRun run, bool with_norm) {
      PlaceSamples(path, ray.ds, n, run.first, run.count, own.top, stride, s.at.data() + from,
                   s.w00.data() + from, s.w01.data() + from, s.w10.data() + from,
                   s.w11.data() + from, with_norm ? s.norm_terms.data() + from : nullptr);
    };
    // The sum of a ray's part, and of its squared weights, as placed from `from`.
    const auto sum_part = [&](const RaySamples& s, std::size_t from, const Band& own,
                              SampleRun run) {
      return SumOfSamples(s.at.data() + from, s.w00.data() + from, s.w01.data() + from,
                          s.w10.data() + from, s.w11.data() + from, run.count, own.image.data(),
                          stride);
    };
    const auto norm_part = [&](const RaySamples& s, std::size_t from, SampleRun run) {
      const double* terms = s.norm_terms.data() + from;
      return SumOf(run.count, [&](int k) { return terms[k]; });
    };
    const auto spread_part = [&](const RaySamples& s, std::size_t from, Band& own, const Ray& ray,
                                 SampleRun run, double dev) {
      SpreadAlong(s, from, run.count, 0, ray.window.data() + run.first, dev, own.update.data(),
                  stride);
    };
    const auto deviation = [&](double sum, double norm, int r, int view) {
      return norm > 0. ? -(sum - sinogram(r, view)) / norm : 0.;
    };
    // The whole sum or norm of the i-th ray across bands: its parts added in band order.
    const auto total = [&](std::array<double, kChunkRays> ChunkSums::*part, std::size_t i) {
      double sum = 0;
      for (const Band& each : band) sum += (each.chunk_sums[i / kChunkRays].*part)[i % kChunkRays];
      return sum;
    };
    // The norm of a ray across bands: found in the first pass by the thread of its first band.
    const auto norm_across = [&](std::size_t i, int r, int b, double* view_norms, bool first_pass) {
      if (!first_pass) return view_norms[r];
      const double norm = total(&ChunkSums::norm_sums, i);
      bool first_band = true;
      for (int above = 0; above < b; ++above) {
        if (band[std::size_t(above)].runs[std::size_t(r)].count > 0) first_band = false;
      }
      if (first_band) view_norms[r] = norm;
      return norm;
    };
    // The chunks of sums each member has handed on before this view.
    long long chunks_before = 0;
    if (!member.Sync()) return;
    for (int iteration = 0; iteration < iterations; ++iteration) {
      const bool first_pass = iteration == 0;
      for (std::size_t step = 0; step < order.size(); ++step) {
        const int view = order[step];
        const std::size_t visit = std::size_t(iteration) * order.size() + step;
        const double angle = theta[std::size_t(view)] / 180. * std::numbers::pi;
        const double cs = std::cos(angle);
        const double sn = std::sin(angle);
        double* view_norms = norms.data() + std::size_t(view) * std::size_t(n);
        const auto path_of = [&](int r) { return PathOf(rays[std::size_t(r)], n, cs, sn); };
        // Each ray's part in this thread's bands: all of it, some or none.
        for (int b = mine; b < beyond; ++b) {
          Band& own = band[std::size_t(b)];
          own.alone.clear();
          own.across_by_ray.clear();
          for (int r = 0; r < n; ++r) {
            const Ray& ray = rays[std::size_t(r)];
            const SampleRun run =
                ray.steps == 0 ? SampleRun{}
                               : SamplesInRows(path_of(r), ray.steps + 1, own.top, own.bottom);
            own.runs[std::size_t(r)] = run;
            if (run.count == ray.steps + 1) {
              own.alone.push_back(r);
            } else if (run.count > 0) {
              own.across_by_ray.push_back(r);
            }
          }
          FromBothEnds(own.across_by_ray, own.across);
        }
        const auto chunk_begin = [&](int c) { return std::size_t(c) * kChunkRays; };
        const auto chunk_end = [&](const Band& own, int c) {
          return std::min(own.across.size(), std::size_t(c + 1) * kChunkRays);
        };
        // The sum of a band's part of the i-th ray across bands, its samples laid out in `s` from
        // `from`; returns where the next part goes.
        const auto sum_across = [&](Band& own, std::size_t i, RaySamples& s, std::size_t from) {
          const int r = own.across[i];
          const SampleRun run = own.runs[std::size_t(r)];
          place(s, from, own, rays[std::size_t(r)], path_of(r), run, first_pass);
          ChunkSums& sums = own.chunk_sums[i / kChunkRays];
          sums.sums[i % kChunkRays] = sum_part(s, from, own, run);
          if (first_pass) sums.norm_sums[i % kChunkRays] = norm_part(s, from, run);
          return from + std::size_t(run.count);
        };
        // The update of a band's part of the i-th ray across bands, with every band's sums of it.
        const auto spread_across = [&](int b, std::size_t i, const RaySamples& s,
                                       std::size_t from) {
          Band& own = band[std::size_t(b)];
          const int r = own.across[i];
          const SampleRun run = own.runs[std::size_t(r)];
          const double dev = deviation(total(&ChunkSums::sums, i),
                                       norm_across(i, r, b, view_norms, first_pass), r, view);
          spread_part(s, from, own, rays[std::size_t(r)], run, dev);
          return from + std::size_t(run.count);
        };
        // In a team, a band's sums of chunk c, its samples kept for its updates.
        const auto sum_chunk = [&](Band& own, int c) {
          RaySamples& kept = own.kept[std::size_t(c % (kLag + 1))];
          std::size_t count = 0;
          for (std::size_t i = chunk_begin(c); i < chunk_end(own, c); ++i)
            count += std::size_t(own.runs[std::size_t(own.across[i])].count);
          kept.Fit(count);
          std::size_t from = 0;
          for (std::size_t i = chunk_begin(c); i < chunk_end(own, c); ++i)
            from = sum_across(own, i, kept, from);
        };
        const auto spread_chunk = [&](int b, int c) {
          const RaySamples& kept = band[std::size_t(b)].kept[std::size_t(c % (kLag + 1))];
          std::size_t from = 0;
          for (std::size_t i = chunk_begin(c); i < chunk_end(band[std::size_t(b)], c); ++i)
            from = spread_across(b, i, kept, from);
        };
        // Alone, at chunk c's turn for updates, its rays one by one: a ray's update follows the
        // sums of its parts at once, its samples laid out once.
        const auto take_chunk = [&](int c) {
          for (std::size_t i = chunk_begin(c); i < chunk_end(band.front(), c); ++i) {
            std::size_t from = 0;
            for (Band& own : band) from = sum_across(own, i, samples, from);
            from = 0;
            for (int b = 0; b < bands; ++b) from = spread_across(b, i, samples, from);
          }
        };
        // Share c of a band's rays alone: a ray's update follows its sum at once.
        const auto take_share = [&](Band& own, int c) {
          for (std::size_t i = own.share_starts[std::size_t(c)];
               i < own.share_starts[std::size_t(c) + 1]; ++i) {
            const int r = own.alone[i];
            const Ray& ray = rays[std::size_t(r)];
            const SampleRun run = own.runs[std::size_t(r)];
            place(samples, 0, own, ray, path_of(r), run, first_pass);
            const double sum = sum_part(samples, 0, own, run);
            if (first_pass) view_norms[r] = norm_part(samples, 0, run);
            spread_part(samples, 0, own, ray, run, deviation(sum, view_norms[r], r, view));
          }
        };
        const int chunks =
            static_cast<int>((band[std::size_t(mine)].across.size() + kChunkRays - 1) / kChunkRays);
        const int shares = std::max(chunks, 1);
        for (int b = mine; b < beyond; ++b) {
          ShareOut(rays, band[std::size_t(b)].alone, shares, band[std::size_t(b)].share_starts);
        }
        for (int c = 0; c < std::max(shares, chunks + kLag); ++c) {
          if (c < chunks && !alone) {
            for (int b = mine; b < beyond; ++b) sum_chunk(band[std::size_t(b)], c);
            member.Publish();
          }
          if (c < shares) {
            for (int b = mine; b < beyond; ++b) take_share(band[std::size_t(b)], c);
          }
          const int ready = c - kLag;
          if (ready < 0 || ready >= chunks) continue;
          if (alone) {
            take_chunk(ready);
            continue;
          }
          for (int other = 0; other < member.count(); ++other) {
            if (other != member.index() && !member.AwaitSteps(other, chunks_before + ready + 1))
              return;
          }
          for (int b = mine; b < beyond; ++b) spread_chunk(b, ready);
        }
        chunks_before += chunks;
        // Rows and columns 0 and the margin take no update. The edge rows are handed on, and
        // the update is cleared for the next view on the way.
        const auto add_row = [&](double* out, const double* add) {
          for (int c = 1; c < n; ++c) out[c] += relaxation * add[c];
        };
        for (int b = mine; b < beyond; ++b) {
          Band& own = band[std::size_t(b)];
          double* top = own.Row(&Band::update, own.top, stride);
          double* bottom = own.Row(&Band::update, own.bottom, stride);
          std::copy_n(top, stride, own.TopEdge(visit));
          std::copy_n(bottom, stride, own.BottomEdge(visit));
          std::fill_n(top, stride, 0.0);
          std::fill_n(bottom, stride, 0.0);
        }
        const TeamMember::Arrival updates_made = member.Arrive();
        for (int b = mine; b < beyond; ++b) {
          Band& own = band[std::size_t(b)];
          for (int r = std::max(own.top + 1, 1); r < std::min(own.bottom, n); ++r) {
            double* add = own.Row(&Band::update, r, stride);
            add_row(own.Row(&Band::image, r, stride), add);
            std::fill_n(add, stride, 0.0);
          }
        }
        if (!member.Await(updates_made)) return;
        // A row two bands keep takes the upper band's update of it, then the lower's, in both.
        for (int b = mine; b < beyond; ++b) {
          Band& own = band[std::size_t(b)];
          for (const int neighbour : {b - 1, b + 1}) {
            if (neighbour < 0 || neighbour >= bands) continue;
            Band& other = band[std::size_t(neighbour)];
            Band& upper = neighbour < b ? other : own;
            Band& lower = neighbour < b ? own : other;
            double* out = own.Row(&Band::image, lower.top, stride);
            const double* first = upper.BottomEdge(visit);
            const double* second = lower.TopEdge(visit);
            for (int c = 1; c < n; ++c) out[c] += relaxation * (first[c] + second[c]);
          }
        }
        if (progress && member.index() == 0 && step % 16 == 15) {
          progress((iteration + static_cast<double>(step + 1) / static_cast<double>(order.size())) /
                   iterations);
        }
      }
    }
  };
  const int members = std::min(ThreadCount(), n / kLeastRowsAMember);
  if (members > bands) {
    SartWideTeam({sinogram, theta, order, rays, norms, band, iterations, relaxation, progress},
                 members);
  } else {
    RunAsTeam(std::min(ThreadCount(), bands), band_team);
  }
  if (progress) progress(1.0);
  Image result(n, n);
  for (Band& each : band) {
    for (int r = each.top; r < std::min(n, each.bottom); ++r) {
      std::copy_n(each.Row(&Band::image, r, stride), n,
                  result.data.begin() + std::ptrdiff_t(r) * n);
    }
  }
  kept_bands.Give(std::move(band));
  kept_norms.Give(std::move(norms));
  return result;
}

}  // namespace lab
