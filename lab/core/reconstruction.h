#pragma once

#include "array2d.h"
#include "filters.h"
#include "progress.h"

namespace lab {

// Filtered back-projection, as scikit-image's iradon(circle=True, interpolation="linear"):
// zero-padded FFT filtering, linear interpolation, scaled by pi / (2 M), zero outside the disc.
Image Fbp(const Sinogram& sinogram, Filter filter, const Progress& progress = {});
// The same, releasing the sinogram once it is filtered, before the image is made: the peak of
// memory is then the larger of sinogram + filtered views and filtered views + image.
Image Fbp(Sinogram&& sinogram, Filter filter, const Progress& progress = {});

// Plain back-projection: the same without a filter (iradon with filter_name=None).
Image Backproject(const Sinogram& sinogram, const Progress& progress = {});
Image Backproject(Sinogram&& sinogram, const Progress& progress = {});

constexpr double kSartRelaxation = 0.15;

// SART, as scikit-image's iradon_sart: views in golden-ratio order, bilinear rays, a Hamming
// window along each ray; `iterations` passes starting from zero.
Image Sart(const Sinogram& sinogram, int iterations, double relaxation = kSartRelaxation,
           const Progress& progress = {});

}  // namespace lab
