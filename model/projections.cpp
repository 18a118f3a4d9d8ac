#include "projections.h"

#include <cmath>
#include <numbers>

#include "modelstate.h"
#include "testobject.h"

double ProjectionAngle(int k) { return ((k * std::numbers::pi) * AngleStep) / 180.0; }

TRaySum RaySum(double cosTheta, double sinTheta, int n) {
  const double t = n - GridCentre;
  // Walker A starts at the ray's base point and moves against the ray direction d = (sin, -cos);
  // walker B starts one step along d and moves along it. Both accumulate their steps, and only A
  // is tested against the disc, after its move: B's last sample lies just outside the disc.
  double ax = cosTheta * t;
  double ay = sinTheta * t;
  const double dx = sinTheta * StepLength;
  const double dy = cosTheta * StepLength;
  double bx = ax + dx;
  double by = ay - dy;
  double sum = 0.0;
  int runs = 0;
  do {
    sum = sum + Gauss(ax, ay) * StepLength;
    ax = ax - dx;
    ay = ay + dy;
    sum = sum + Gauss(bx, by) * StepLength;
    bx = bx + dx;
    by = by - dy;
    ++runs;
  } while (!(std::sqrt(ax * ax + ay * ay) > DiscRadius));
  return {sum, runs};
}

void FillProjections(TProjectionTable& table) {
  for (int k = 1; k <= ProjectionCount; ++k) {
    const double theta = ProjectionAngle(k);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (int n = 0; n < GridSize; ++n) table[k - 1][n] = RaySum(c, s, n).sum;
  }
}

void MakeProjections() { FillProjections(Projections); }
