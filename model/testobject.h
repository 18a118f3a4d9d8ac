#pragma once

#include "grid.h"

// The test object: the sum of three elliptical Gaussian bumps, scaled by 128.
double Gauss(double x, double y);

// Samples Gauss at every disc cell of image, rounded half to even, low 8 bits; 0 elsewhere.
void FillSourceImage(TSampleImage& image);

// Fills the model's SourceImage.
void MakeSourceImage();
