#pragma once

#include "array2d.h"
#include "objects.h"
#include "progress.h"

namespace lab {

// The sinogram of an object, N bins x M views. Ellipses, the disc and the bumps get their exact
// line integrals (the bumps cut by the disc); the point and pictures get the discrete projector.
Sinogram Project(const Object& object, int n, int m, const Progress& progress = {});

// The discrete projector of scikit-image's radon(circle=True): each view rotates the image with
// bilinear interpolation and sums its columns.
Sinogram Radon(const Image& image, int m, const Progress& progress = {});

// Exact line integral of the object at detector offset u (pixels) and angle theta (radians);
// defined for the analytic objects (bumps, disc, shepp-logan).
double RaySum(const Object& object, int n, double u, double theta);

}  // namespace lab
