#pragma once

#include <string>
#include <vector>

namespace lab {

enum class Filter { kRamp, kSheppLogan, kCosine, kHamming, kHann, kNone };

// "ramp", "shepp-logan", "cosine", "hamming", "hann".
Filter ParseFilter(const std::string& name);
const char* FilterName(Filter filter);

// The padded length of a projection for an N-bin sinogram: scikit-image pads to the diagonal,
// then to max(64, the power of two at or above twice that).
int PaddedLength(int n);

// The frequency response of length `size`, as scikit-image's _get_fourier_filter: the ramp made
// from its band-limited spatial kernel, times the filter's window.
std::vector<double> FourierFilter(int size, Filter filter);

}  // namespace lab
