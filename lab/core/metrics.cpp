/*
 * Measures how far an image lies from its reference object. Compare takes the data range from the
 * object alone and passes it to both Psnr and Ssim, so the two share one scale. Both images must
 * have the same dimensions, because the loops take their bounds from the object.
 */
#include "metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lab {

double DataRange(const Image& object) {
  const auto [low, high] = std::minmax_element(object.data.begin(), object.data.end());
  // For empty data both iterators equal end(), so they are dereferenced only when there is a
  // value.
  return object.data.empty() ? 0.0 : *high - *low;
}

double Rmse(const Image& object, const Image& image) {
  double sum = 0;
  for (std::size_t i = 0; i < object.data.size(); ++i) {
    const double d = object.data[i] - image.data[i];
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(object.data.size()));
}

double Psnr(const Image& object, const Image& image, double data_range) {
  const double rmse = Rmse(object, image);
  // Identical images would divide by zero below. Otherwise a range of 1 with an error of 0.1 gives
  // 20 dB.
  if (rmse == 0) return std::numeric_limits<double>::infinity();
  return 10 * std::log10(data_range * data_range / (rmse * rmse));
}

double Ssim(const Image& object, const Image& image, double data_range) {
  constexpr int kWin = 7;
  constexpr int kPad = (kWin - 1) / 2;
  constexpr double kCount = kWin * kWin;
  // 49 / 48 turns the window's population variance into the sample variance.
  const double cov_norm = kCount / (kCount - 1);
  const double c1 = (0.01 * data_range) * (0.01 * data_range);
  const double c2 = (0.03 * data_range) * (0.03 * data_range);
  double total = 0;
  int pixels = 0;
  // Only windows wholly inside the image count, so no border rule is needed.
  for (int r = kPad; r < object.rows - kPad; ++r) {
    for (int c = kPad; c < object.cols - kPad; ++c) {
      double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
      for (int wr = r - kPad; wr <= r + kPad; ++wr) {
        for (int wc = c - kPad; wc <= c + kPad; ++wc) {
          const double x = object(wr, wc);
          const double y = image(wr, wc);
          sx += x;
          sy += y;
          sxx += x * x;
          syy += y * y;
          sxy += x * y;
        }
      }
      const double ux = sx / kCount, uy = sy / kCount;
      const double vx = cov_norm * (sxx / kCount - ux * ux);
      const double vy = cov_norm * (syy / kCount - uy * uy);
      const double vxy = cov_norm * (sxy / kCount - ux * uy);
      total += ((2 * ux * uy + c1) * (2 * vxy + c2)) / ((ux * ux + uy * uy + c1) * (vx + vy + c2));
      ++pixels;
    }
  }
  // An image with fewer than 7 rows or columns has no whole window and scores 0.
  return pixels > 0 ? total / pixels : 0.0;
}

Metrics Compare(const Image& object, const Image& image) {
  const double range = DataRange(object);
  return {Rmse(object, image), Psnr(object, image, range), Ssim(object, image, range)};
}

}  // namespace lab
