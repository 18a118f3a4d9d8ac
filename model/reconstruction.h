#pragma once

#include <cstdint>

#include "grid.h"
#include "projections.h"

// Back-projects table into image in the given mode (1: all twelve projections, 2: the odd six),
// writing every disc cell and no other; returns the mean level that was subtracted.
double Reconstruct(const TProjectionTable& table, std::uint8_t mode, TSampleImage& image);

// The angle of projection k as the reconstruction forms it: k times the step pi/12.
double ReconstructionAngle(int k);

// The ray of projection k through cell (i, j): round(cos * (i - 63) + sin * (j - 63)) + 63.
// It can be -1 for cells within half a cell of the rim; the table has no such ray.
int RayOfCell(int k, int i, int j);

// Fills the model's RecImage from Projections in the current ProjectionMode.
void MakeRecImage();
