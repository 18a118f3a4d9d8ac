#include "sart_wide_team.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sample_sum.h"
#include "team.h"
#include "x86_intrinsics.h"

namespace lab::sart_internal {

namespace {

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

// Rows first ... last - 1 of a band's update, kept by one member of a wide team, with a row more on
// either side for the samples whose neighbours lie partly in them.
struct UpdatePiece {
  int b = 0;  // the band
  int first = 0, last = 0;
  std::vector<double> update;  // rows first - 1 ... last
  double* Row(int r, int stride) {
    return update.data() + std::size_t(r - first + 1) * std::size_t(stride);
  }
};

}  // namespace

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
  // The member whose rows hold a boundary between bands takes every ray once more, for the other
  // band's piece: measured, about as long as four pixels of each ray's row would take.
  for (int b = 1; b < bands; ++b) row_weights[std::size_t(band[std::size_t(b)].top)] += 4.0 * n;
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
    std::array<RaySamples, 2> laid{RaySamples(std::size_t(2 * n)), RaySamples(std::size_t(2 * n))};
    std::vector<int> alone, across_by_ray, across, spread_order;
    std::vector<std::size_t> share_starts;
    if (!member.Sync()) return;
    for (int iteration = 0; iteration < work.iterations; ++iteration) {
      const bool first_pass = iteration == 0;
      for (std::size_t step = 0; step < work.order.size(); ++step) {
        const int view = work.order[step];
        const double angle = work.theta[std::size_t(view)] / 180. * std::numbers::pi;
        const double cs = std::cos(angle);
        const double sn = std::sin(angle);
        double* view_norms = work.norms.data() + std::size_t(view) * std::size_t(n);
        // Whole rays: each one's parts laid out one after another and their neighbours asked
        // for, while the ray before is summed, its parts' sums added in band order, and
        // corrected.
        const auto lay_out = [&](int r, RaySamples& s) {
          const Ray& ray = rays[std::size_t(r)];
          const RayPath path = PathOf(ray, n, cs, sn);
          int from = 0;
          for (Band& own : band) {
            const SampleRun run = ray.steps == 0
                                      ? SampleRun{}
                                      : SamplesInRows(path, ray.steps + 1, own.top, own.bottom);
            own.runs[std::size_t(r)] = run;
            if (run.count == 0) continue;
            PlaceSamples(path, ray.ds, n, run.first, run.count, own.top, stride, s.at.data() + from,
                         s.w00.data() + from, s.w01.data() + from, s.w10.data() + from,
                         s.w11.data() + from, first_pass ? s.norm_terms.data() + from : nullptr);
            AskForNeighbours(s.at.data() + from, run.count, own.image.data(), stride);
            from += run.count;
          }
        };
        const auto correct = [&](int r, const RaySamples& s) {
          const Ray& ray = rays[std::size_t(r)];
          double sum = 0, norm = 0;
          int from = 0;
          for (const Band& own : band) {
            const SampleRun run = own.runs[std::size_t(r)];
            if (run.count == 0) continue;
            const double part = SumOfSamples(
                s.at.data() + from, s.w00.data() + from, s.w01.data() + from, s.w10.data() + from,
                s.w11.data() + from, run.count, own.image.data(), stride);
            const double* terms = s.norm_terms.data() + from;
            const double part_norm =
                first_pass ? SumOf(run.count, [&](int k) { return terms[k]; }) : 0.0;
            from += run.count;
            if (run.count == ray.steps + 1) {
              // A ray of one band alone: its part's sum is its sum.
              sum = part;
              norm = part_norm;
            } else {
              sum += part;
              norm += part_norm;
            }
          }
          if (first_pass && from > 0) view_norms[r] = norm;
          const double used_norm = from > 0 ? view_norms[r] : 0.;
          corrections[std::size_t(r)] =
              used_norm > 0. ? -(sum - sinogram(r, view)) / used_norm : 0.;
        };
        const int first_ray = ray_starts[std::size_t(me)];
        const int end_ray = ray_starts[std::size_t(me) + 1];
        for (int r = first_ray; r < end_ray; ++r) {
          lay_out(r, laid[r % 2]);
          if (r > first_ray) correct(r - 1, laid[(r - 1) % 2]);
        }
        if (end_ray > first_ray) correct(end_ray - 1, laid[(end_ray - 1) % 2]);
        if (!member.Sync()) return;
        // This member's rows: each band's rays in the band's order, the samples whose
        // neighbours lie partly in them.
        int ordered = -1;
        for (UpdatePiece& piece : pieces) {
          const Band& own = band[std::size_t(piece.b)];
          if (ordered != piece.b) {
            BandOrder(rays, own.runs, alone, across_by_ray, across, share_starts, spread_order);
            ordered = piece.b;
          }
          const int top = std::max(piece.first - 1, own.top);
          const int bottom = std::min(piece.last, own.bottom);
          for (const int r : spread_order) {
            const Ray& ray = rays[std::size_t(r)];
            const RayPath path = PathOf(ray, n, cs, sn);
            // A ray whose ends' rows lie both above these rows or both below has no sample in
            // them (half a row to spare for rounding; the search below is exact).
            const double end_row = path.x0 + ray.steps * path.dx;
            if (std::max(path.x0, end_row) + path.centre < top - 0.5 ||
                std::min(path.x0, end_row) + path.centre >= bottom + 0.5)
              continue;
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
        // upper band's update of it, then the lower's, in both. The update is cleared on the way
        // for the next view.
        for (UpdatePiece& piece : pieces) {
          Band& own = band[std::size_t(piece.b)];
          const int first = std::max(piece.first, std::max(own.top + 1, 1));
          const int beyond = std::min(piece.last, std::min(own.bottom, n));
          for (int r = first; r < beyond; ++r) {
            double* out = own.Row(&Band::image, r, stride);
            double* add = piece.Row(r, stride);
            for (int c = 1; c < n; ++c) out[c] += work.relaxation * add[c];
            std::fill_n(add, stride, 0.0);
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
        // What is left: the rows beside the piece's own, and those that take no update.
        for (UpdatePiece& piece : pieces) {
          Band& own = band[std::size_t(piece.b)];
          const int first = std::max(piece.first, std::max(own.top + 1, 1));
          const int beyond = std::max(first, std::min(piece.last, std::min(own.bottom, n)));
          std::fill(piece.Row(piece.first - 1, stride), piece.Row(first, stride), 0.0);
          std::fill(piece.Row(beyond, stride), piece.Row(piece.last + 1, stride), 0.0);
        }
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

}  // namespace lab::sart_internal
