/*
 * Builds the frequency responses that filter sinogram projections and maps filter names to enum
 * values and back. ParseFilter and FilterName walk one shared table. FourierFilter transforms a
 * spatial ramp kernel through the shared plan, then multiplies the result by the chosen window.
 */
#include "filters.h"

#include <fftw3.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "error.h"
#include "fft_plans.h"

namespace lab {

namespace {
struct Named {
  const char* name;
  Filter filter;
};
constexpr Named kFilters[] = {{"ramp", Filter::kRamp},     {"shepp-logan", Filter::kSheppLogan},
                              {"cosine", Filter::kCosine}, {"hamming", Filter::kHamming},
                              {"hann", Filter::kHann},     {"none", Filter::kNone}};

// numpy.fft.fftfreq(size)[k]
double FftFreq(int size, int k) { return (k < (size + 1) / 2 ? k : k - size) / double(size); }
}  // namespace

Filter ParseFilter(const std::string& name) {
  for (const Named& entry : kFilters) {
    // The "none" entry serves FilterName only; asking for it by name ends in the error below.
    if (name == entry.name && entry.filter != Filter::kNone) return entry.filter;
  }
  throw Error("unknown filter \"" + name + "\" (use ramp, shepp-logan, cosine, hamming or hann)");
}

const char* FilterName(Filter filter) {
  for (const Named& entry : kFilters) {
    if (entry.filter == filter) return entry.name;
  }
  return "?";
}

int PaddedLength(int n) {
  // For n = 256 the diagonal rounds up to 363, and doubling from 64 stops at 1024, the first power
  // of two not below 726.
  const int diagonal = static_cast<int>(std::ceil(std::sqrt(2.0) * n));
  int padded = 64;
  while (padded < 2 * diagonal) padded *= 2;
  return padded;
}

std::vector<double> FourierFilter(int size, Filter filter) {
  const auto count = static_cast<std::size_t>(size);
  std::vector<double> response(count, 1.0);
  if (filter == Filter::kNone) return response;
  const double pi = std::numbers::pi;
  // The ramp's band-limited spatial kernel: 1/4 at 0, -1/(pi n)^2 at odd n, 0 at even n.
  double* kernel = fftw_alloc_real(count);
  fftw_complex* spectrum = fftw_alloc_complex(count / 2 + 1);
  for (int j = 0; j < size; ++j) {
    // Distance to index 0 around the ring: with size 64, j = 63 gives 1. The kernel is therefore
    // even and its transform real, which is why only the real part is read below.
    const int n = j <= size / 2 ? j : size - j;
    kernel[j] = j == 0 ? 0.25 : (n % 2 == 1 ? -1.0 / ((pi * n) * (pi * n)) : 0.0);
  }
  // The shared plan of this length: FFTW's planner may not run on two threads at once, and the
  // window computes filters on more than one.
  fftw_execute_dft_r2c(RealForwardPlanFor(size), kernel, spectrum);
  for (int k = 0; k < size; ++k) {
    // The real transform stores only bins 0 to size / 2, so the upper half is read from its mirror
    // bin.
    const int half = k <= size / 2 ? k : size - k;
    response[static_cast<std::size_t>(k)] = 2.0 * spectrum[half][0];
  }
  fftw_free(spectrum);
  fftw_free(kernel);

  for (int k = 0; k < size; ++k) {
    double window = 1.0;
    // The windows are written with their peak near size / 2, but bin 0 holds frequency zero; for
    // size 64, k = 0 reads position 32.
    const int shifted = (k + size / 2) % size;  // numpy.fft.fftshift of a window of `size`
    switch (filter) {
      case Filter::kSheppLogan:
        // At k = 0 the quotient would be 0 / 0; the window keeps its limit, 1.
        if (k > 0) {
          const double omega = pi * FftFreq(size, k);
          window = std::sin(omega) / omega;
        }
        break;
      case Filter::kCosine:
        window = std::sin(pi * shifted / size);
        break;
      case Filter::kHamming:
        window = 0.54 - 0.46 * std::cos(2.0 * pi * shifted / (size - 1));
        break;
      case Filter::kHann:
        window = 0.5 - 0.5 * std::cos(2.0 * pi * shifted / (size - 1));
        break;
      default:
        break;
    }
    response[static_cast<std::size_t>(k)] *= window;
  }
  return response;
}

}  // namespace lab
