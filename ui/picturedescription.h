#pragma once

#include <QString>
#include <array>

#include "grid.h"

// What the pictures show, in words, for a screen reader; computed from the model's arrays.

// The source picture: the test object's bumps (the highest cell of each, its place and height),
// and, with projection k (1 to 12) chosen, its profile's peaks (rays and ray sums).
QString SourceDescription(const TSampleImage& image);
QString SourceDescription(const TSampleImage& image, int k,
                          const std::array<double, GridSize>& projection);

// The reconstruction from count projections: its highest cell, place and value.
QString ReconstructionDescription(const TSampleImage& image, int count);
