#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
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

// One thread's buffers, kept for the thread's life: the parallel loop hands each thread many
// pieces of the views, and making the buffers for every piece cost more than a second thread
// gained at small sizes. They are the padded pair of views (zero but for the views' bins, which
// each pair overwrites), its spectrum, and the filtered pair.
struct FftBuffers {
  explicit FftBuffers(int length)
      : size(length),
        padded(fftw_alloc_complex(static_cast<std::size_t>(size))),
        spectrum(fftw_alloc_complex(static_cast<std::size_t>(size))),
        filtered(fftw_alloc_complex(static_cast<std::size_t>(size))) {}
  ~FftBuffers() {
    fftw_free(filtered);
    fftw_free(spectrum);
    fftw_free(padded);
  }
  FftBuffers(const FftBuffers&) = delete;
  FftBuffers& operator=(const FftBuffers&) = delete;

  // This thread's buffers for views of n bins padded to `length`, the padding zero.
  static FftBuffers& ForThisThread(int length, int n) {
    thread_local std::unique_ptr<FftBuffers> buffers;
    if (!buffers || buffers->size != length) buffers = std::make_unique<FftBuffers>(length);
    // The bins, and so the part of the padded views each pair writes, follow from n.
    if (buffers->bins != n) {
      std::fill_n(&buffers->padded[0][0], 2 * std::size_t(length), 0.0);
      buffers->bins = n;
    }
    return *buffers;
  }

  int size;
  int bins = 0;  // of the views last written to `padded`
  fftw_complex* padded;
  fftw_complex* spectrum;
  fftw_complex* filtered;
};

// The filter's response as the filtering applies it, made once per length and filter: filtering
// a real view, ifft(fft(x) * H) keeps only the even part of H, here divided by the length. Being
// real and even, it filters two views at once, one as the real part and one as the imaginary.
const std::vector<double>& ResponseFor(int size, Filter filter) {
  static std::mutex mutex;
  static std::map<std::pair<int, Filter>, std::vector<double>> responses;
  const std::lock_guard<std::mutex> lock(mutex);
  const auto found = responses.find({size, filter});
  if (found != responses.end()) return found->second;
  const std::vector<double> full = FourierFilter(size, filter);
  std::vector<double> response(static_cast<std::size_t>(size));
  for (int k = 0; k <= size / 2; ++k) {
    const int mirror = (size - k) % size;
    const double even =
        (full[static_cast<std::size_t>(k)] + full[static_cast<std::size_t>(mirror)]) / 2 / size;
    response[static_cast<std::size_t>(k)] = even;
    response[static_cast<std::size_t>(mirror)] = even;
  }
  return responses.emplace(std::make_pair(size, filter), std::move(response)).first->second;
}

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
  const std::vector<double>& response = ResponseFor(size, filter);
  const ComplexFftPlans& plans = ComplexPlansFor(size);
  // Views 2p and 2p + 1 go through the transforms together, whichever thread takes them, so that
  // the results do not depend on the number of threads.
  ParallelFor(0, (m + 1) / 2, [&](int first, int last) {
    FftBuffers& buffers = FftBuffers::ForThisThread(size, n);
    for (int pair = first; pair < last; ++pair) {
      const int k = 2 * pair;
      const bool two = k + 1 < m;
      for (int b = 0; b < n; ++b) {
        buffers.padded[before + b][0] = sinogram(b, k);
        buffers.padded[before + b][1] = two ? sinogram(b, k + 1) : 0.0;
      }
      fftw_execute_dft(plans.forward, buffers.padded, buffers.spectrum);
      for (int f = 0; f < size; ++f) {
        buffers.spectrum[f][0] *= response[static_cast<std::size_t>(f)];
        buffers.spectrum[f][1] *= response[static_cast<std::size_t>(f)];
      }
      fftw_execute_dft(plans.backward, buffers.spectrum, buffers.filtered);
      for (int part = 0; part < (two ? 2 : 1); ++part) {
        double* view = views.data() + std::size_t(k + part) * w;
        for (int i = 0; i < reach.width; ++i) view[i] = buffers.filtered[reach.first + i][part];
        view[reach.width] = 0.0;
      }
    }
  });
  std::fill(views.end() - kViewReadAhead, views.end(), 0.0);
  return views;
}

// Reads every value once, in order, a cache line at a time. In a thread about to sum rows, this
// brings over the views other threads filtered as one stream, which the processor prefetches,
// instead of a line at a time as the first row's sums reach them: some 3 % of the sums' time on
// two threads.
void ReadThrough(const std::vector<double>& values) {
  constexpr std::size_t kLine = 64 / sizeof(double);
  // Four sums, so that a read need not wait for the addition before it.
  double a = 0, b = 0, c = 0, d = 0;
  std::size_t i = 0;
  for (; i + 4 * kLine <= values.size(); i += 4 * kLine) {
    a += values[i];
    b += values[i + kLine];
    c += values[i + 2 * kLine];
    d += values[i + 3 * kLine];
  }
  for (; i < values.size(); i += kLine) a += values[i];
  const volatile double kept = (a + b) + (c + d);
  static_cast<void>(kept);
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
  // Each call is told apart, for a thread to read the views through once per call.
  static std::atomic<unsigned> calls{0};
  const unsigned call = calls.fetch_add(1, std::memory_order_relaxed) + 1;
  const bool shared = ThreadCount() > 1;
  ParallelFor(0, n, [&](int first, int last) {
    thread_local unsigned read_in = 0;
    if (shared && read_in != call) {
      read_in = call;
      ReadThrough(views);
    }
    // Kept for the thread's life, as the FFT buffers are, and taken afresh for each row (the
    // progress report between rows might run anything on this thread).
    thread_local std::vector<double> shifts;
    for (int r = first; r < last; ++r) {
      const int xpr = r - radius;
      shifts.resize(static_cast<std::size_t>(m));
      const ViewsAlongRow along{views.data(), stride, cosines.data(), shifts.data(), m};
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
