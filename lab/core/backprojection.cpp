#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>

#include "fft_plans.h"
#include "geometry.h"
#include "kept_buffer.h"
#include "parallel.h"
#include "reconstruction.h"
#include "view_sum.h"

namespace lab {

namespace {

// One thread's buffers: the padded view (zero but for the view's bins, which each view
// overwrites, so that the zeros are written once), its spectrum, and the filtered view.
struct FftBuffers {
  explicit FftBuffers(int size)
      : padded(fftw_alloc_real(static_cast<std::size_t>(size))),
        spectrum(fftw_alloc_complex(static_cast<std::size_t>(size) / 2 + 1)),
        filtered(fftw_alloc_real(static_cast<std::size_t>(size))) {
    std::fill(padded, padded + size, 0.0);
  }
  ~FftBuffers() {
    fftw_free(filtered);
    fftw_free(spectrum);
    fftw_free(padded);
  }
  FftBuffers(const FftBuffers&) = delete;
  FftBuffers& operator=(const FftBuffers&) = delete;
  double* padded;
  fftw_complex* spectrum;
  double* filtered;
};

// The part of a filtered view that pixels of the disc can reach: |t| <= N/2 about the diagonal's
// centre, with a bin to spare on each side. Only this part is kept, so the views take about as
// much memory as the sinogram.
struct Reach {
  int first;  // index into the diagonal-length view
  int width;
};

Reach ReachOf(int n, int diagonal) {
  const int first = std::max(0, diagonal / 2 - n / 2 - 1);
  return {first, std::min(diagonal, diagonal / 2 + n / 2 + 3) - first};
}

// The projections laid out as iradon(circle=True) does before filtering: each view padded to the
// diagonal D (zeros before and after), then zero-padded to the FFT length and filtered. Returns
// the reachable part of the filtered views, view-major, each followed by a zero, and
// kViewReadAhead spare zeros after the last, in a buffer from `kept`, every value of which is
// written here (each thread its views' values).
std::vector<double> FilteredViews(const Sinogram& sinogram, Filter filter, int diagonal,
                                  Reach reach, KeptBuffer& kept) {
  const int n = sinogram.rows;
  const int m = sinogram.cols;
  const int before = diagonal / 2 - n / 2;
  const auto w = static_cast<std::size_t>(reach.width) + 1;  // and a spare zero
  std::vector<double> views = kept.Take(w * static_cast<std::size_t>(m) + kViewReadAhead);
  if (filter == Filter::kNone) {
    std::fill(views.begin(), views.end(), 0.0);
    for (int k = 0; k < m; ++k) {
      for (int b = 0; b < n; ++b) {
        views[static_cast<std::size_t>(k) * w + std::size_t(before + b - reach.first)] =
            sinogram(b, k);
      }
    }
    return views;
  }
  const int size = PaddedLength(n);
  const std::vector<double> full = FourierFilter(size, filter);
  // The real part of ifft(fft(x) * H) for real x sees only the even part of H.
  std::vector<double> response(static_cast<std::size_t>(size / 2 + 1));
  for (int k = 0; k <= size / 2; ++k) {
    response[static_cast<std::size_t>(k)] =
        (full[static_cast<std::size_t>(k)] + full[static_cast<std::size_t>((size - k) % size)]) /
        2 / size;
  }
  const RealFftPlans& plans = PlansFor(size);
  ParallelFor(0, m, [&](int first, int last) {
    FftBuffers buffers(size);
    for (int k = first; k < last; ++k) {
      for (int b = 0; b < n; ++b) buffers.padded[before + b] = sinogram(b, k);
      fftw_execute_dft_r2c(plans.forward, buffers.padded, buffers.spectrum);
      for (int f = 0; f <= size / 2; ++f) {
        buffers.spectrum[f][0] *= response[static_cast<std::size_t>(f)];
        buffers.spectrum[f][1] *= response[static_cast<std::size_t>(f)];
      }
      fftw_execute_dft_c2r(plans.inverse, buffers.spectrum, buffers.filtered);
      std::copy(buffers.filtered + reach.first, buffers.filtered + reach.first + reach.width,
                views.begin() + static_cast<std::ptrdiff_t>(std::size_t(k) * w));
      views[std::size_t(k) * w + std::size_t(reach.width)] = 0.0;
    }
  });
  std::fill(views.end() - kViewReadAhead, views.end(), 0.0);
  return views;
}

// Sums, for every pixel in the disc, each view's value at the pixel's detector offset
// t = x cos - y' sin (numpy.interp: linear, zero beyond the ends), times pi / (2 M).
Image SumViews(const std::vector<double>& views, int n, int m, int diagonal, Reach reach,
               const Progress& progress) {
  const std::vector<double> angles = ViewAngles(m);
  std::vector<double> cosines(static_cast<std::size_t>(m));
  std::vector<double> sines(static_cast<std::size_t>(m));
  for (int k = 0; k < m; ++k) {
    const double theta = Radians(angles[static_cast<std::size_t>(k)]);
    cosines[static_cast<std::size_t>(k)] = std::cos(theta);
    sines[static_cast<std::size_t>(k)] = std::sin(theta);
  }
  const int radius = n / 2;
  // Position in the kept part: t + D/2 - first.
  const double origin = diagonal / 2 - reach.first;
  const auto stride = static_cast<std::size_t>(reach.width) + 1;
  Image image(n, n);
  // All rows in one parallel loop, so that no thread waits for another before the end; the
  // calling thread (which takes rows too) reports the progress.
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> rows_done{0};
  const double scale = std::numbers::pi / (2 * m);
  ParallelFor(0, n, [&](int first, int last) {
    std::vector<double> shifts(static_cast<std::size_t>(m));
    const ViewsAlongRow along{views.data(), stride, cosines.data(), shifts.data(), m};
    for (int r = first; r < last; ++r) {
      const int xpr = r - radius;
      for (int k = 0; k < m; ++k) {
        // pos = t + origin with t = (c - radius) cos - x sin, as iradon forms t.
        const double xs = xpr * sines[static_cast<std::size_t>(k)];
        shifts[static_cast<std::size_t>(k)] = -xs + origin;
      }
      // The sums go straight into the image's row; the rest of the row stays zero.
      const ColumnRange disc = DiscColumns(n, r);
      double* row = &image(r, 0);
      SumViewsAlongRow(row, along, disc.first, disc.last, radius);
      for (int c = disc.first; c <= disc.last; ++c) row[c] *= scale;
      const int done = rows_done.fetch_add(1, std::memory_order_relaxed) + 1;
      if (progress && std::this_thread::get_id() == caller) progress(done / static_cast<double>(n));
    }
  });
  if (progress) progress(1.0);
  return image;
}

Image Reconstruct(const Sinogram& sinogram, Filter filter, const Progress& progress,
                  Sinogram* release) {
  const int n = sinogram.rows;
  const int m = sinogram.cols;
  const int diagonal = static_cast<int>(std::ceil(std::sqrt(2.0) * n));
  const Reach reach = ReachOf(n, diagonal);
  // Up to 16 MiB of views (N = 1024 with 1440 views, N = 2048 with 720) are kept for the next
  // call; beyond that the sums far outweigh faulting the pages in.
  static KeptBuffer kept_views(std::size_t{2} << 20);
  std::vector<double> views = FilteredViews(sinogram, filter, diagonal, reach, kept_views);
  if (release != nullptr) *release = Sinogram();
  Image image = SumViews(views, n, m, diagonal, reach, progress);
  kept_views.Give(std::move(views));
  return image;
}

}  // namespace

Image Fbp(const Sinogram& sinogram, Filter filter, const Progress& progress) {
  return Reconstruct(sinogram, filter, progress, nullptr);
}

Image Fbp(Sinogram&& sinogram, Filter filter, const Progress& progress) {
  return Reconstruct(sinogram, filter, progress, &sinogram);
}

Image Backproject(const Sinogram& sinogram, const Progress& progress) {
  return Reconstruct(sinogram, Filter::kNone, progress, nullptr);
}

Image Backproject(Sinogram&& sinogram, const Progress& progress) {
  return Reconstruct(sinogram, Filter::kNone, progress, &sinogram);
}

}  // namespace lab
