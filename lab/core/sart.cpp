#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include "geometry.h"
#include "kept_buffer.h"
#include "parallel.h"
#include "reconstruction.h"
#include "sample_sum.h"
#include "sart_bands.h"
#include "sart_rays.h"
#include "sart_wide_team.h"
#include "team.h"

namespace lab {

using namespace sart_internal;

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
          for (int r = 0; r < n; ++r) {
            const Ray& ray = rays[std::size_t(r)];
            own.runs[std::size_t(r)] =
                ray.steps == 0 ? SampleRun{}
                               : SamplesInRows(path_of(r), ray.steps + 1, own.top, own.bottom);
          }
          SortRays(rays, own.runs, own.alone, own.across_by_ray, own.across);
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
  // More threads than bands share the work out by rays and rows instead, to the same bits, at a
  // cost of laying the samples out twice: worth it from three threads on, each with some rows.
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
