#pragma once

#include <cstdint>

#include "grid.h"
#include "projections.h"

// The model's state for the whole run. Cells outside the disc stay 0 in both images.
extern TSampleImage SourceImage;
extern TProjectionTable Projections;
extern TSampleImage RecImage;
// 1: the reconstruction uses all twelve projections; 2: only the odd-numbered six.
extern std::uint8_t ProjectionMode;
