#pragma once

#include "array2d.h"

namespace lab {

// Error figures of a reconstruction against its object, as skimage.metrics with
// data_range = the object's maximum minus its minimum.
struct Metrics {
  double rmse = 0;
  double psnr = 0;  // dB
  double ssim = 0;
};

double DataRange(const Image& object);
double Rmse(const Image& object, const Image& image);
double Psnr(const Image& object, const Image& image, double data_range);
// 7 x 7 uniform window, K1 = 0.01, K2 = 0.03, sample covariance, mean over the valid part.
double Ssim(const Image& object, const Image& image, double data_range);
Metrics Compare(const Image& object, const Image& image);

}  // namespace lab
