#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sample_sum.h"

namespace lab {
namespace {

// SumOfSamples, however the processor runs it, gives SumOf's bits for the samples' bilinear
// terms, for every count against the four samples it may take at a time.
TEST(SampleSum, GivesTheBitsOfTheSumInFourPartialSums) {
  const int stride = 11;
  std::vector<double> image(std::size_t(stride) * stride);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = std::sin(1.3 * double(i)) * 1e3;
  for (int count = 0; count <= 13; ++count) {
    std::vector<int> at;
    std::vector<double> w00, w01, w10, w11;
    for (int k = 0; k < count; ++k) {
      at.push_back((7 * k + 3) % (stride * (stride - 1) - 1));
      w00.push_back(std::cos(0.7 * k));
      w01.push_back(1 / (k + 1.5));
      w10.push_back(std::sqrt(k + 0.25));
      w11.push_back(-0.3 * k);
    }
    const double expected = SumOf(count, [&](int k) {
      const double* p = image.data() + at[std::size_t(k)];
      const auto i = std::size_t(k);
      return (w00[i] * p[0] + w01[i] * p[1]) + (w10[i] * p[stride] + w11[i] * p[stride + 1]);
    });
    EXPECT_EQ(SumOfSamples(at.data(), w00.data(), w01.data(), w10.data(), w11.data(), count,
                           image.data(), stride),
              expected)
        << count << " samples";
  }
}

}  // namespace
}  // namespace lab
