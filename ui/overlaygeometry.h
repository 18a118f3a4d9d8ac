#pragma once

#include <array>

#include "grid.h"
#include "screenpoint.h"

// The pixel of the real model point (x, y), x to the right and y upwards, about the overlay's
// origin (114, 114); each coordinate is rounded half to even.
TScreenPoint OverlayToScreen(double x, double y);

// The pixels of one projection's overlay on the source picture: the baseline from A to B, the
// profile of the ray sums standing on it (point i belongs to ray i), and the arrow along the rays
// from its tail to its tip, with two head strokes back out from the tip.
struct TOverlayFigure {
  TScreenPoint A, B;
  std::array<TScreenPoint, GridSize> Profile;
  TScreenPoint Tail, Tip, HeadEnd1, HeadEnd2;
};

// The overlay of projection k (1 to 12) whose ray sums are raySums.
TOverlayFigure OverlayFigure(int k, const std::array<double, GridSize>& raySums);
