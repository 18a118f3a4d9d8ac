#pragma once

#include <array>

#include "grid.h"

inline constexpr int ProjectionCount = 12;
inline constexpr double AngleStep = 15.0;  // degrees between successive projections
inline constexpr double StepLength = 1.0;  // cells between successive samples along a ray

// Ray sums: entry [k - 1][n] is projection k (1 to 12), ray n (0 to 127).
using TProjectionTable = std::array<std::array<double, GridSize>, ProjectionCount>;

// The angle of projection k in radians, formed as ((k * pi) * 15) / 180.
double ProjectionAngle(int k);

// The ray whose signed distance from the centre, n - 63, is nearest t: t rounded, plus 63. It is
// -1 for t at or below -63.5, a ray that the table does not have.
inline int RayOfT(double t) { return static_cast<int>(RoundHalfEven(t)) + GridCentre; }

// One ray's sum of Gauss samples and how many times the two-walker loop ran.
struct TRaySum {
  double sum;
  int runs;
};

// Sums Gauss along ray n of the projection whose angle has this cosine and sine.
TRaySum RaySum(double cosTheta, double sinTheta, int n);

// Fills every entry of table.
void FillProjections(TProjectionTable& table);

// Fills the model's Projections.
void MakeProjections();
