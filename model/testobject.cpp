#include "testobject.h"

#include <cmath>

#include "modelstate.h"

namespace {

struct TBump {
  double cx, cy;  // centre
  double vx, vy;  // divisors of the squared x and y offsets
  double w;       // weight
};

constexpr TBump Bumps[] = {
    {20.0, 20.0, 500.0, 200.0, 0.85},
    {-20.0, -20.0, 250.0, 250.0, 0.85},
    {15.0, -25.0, 100.0, 500.0, 0.85},
};

constexpr double OutputScale = 128.0;

}  // namespace

double Gauss(double x, double y) {
  double s = 0.0;
  for (const TBump& b : Bumps) {
    const double ox = x - b.cx;
    const double oy = y - b.cy;
    // Each factor is formed as exp(-(offset^2) / divisor); the square root of the product gives the
    // bump's shape. The order of operations fixes the last bits of the projections.
    const double ex = std::exp(-(ox * ox) / b.vx);
    const double ey = std::exp(-(oy * oy) / b.vy);
    s = s + b.w * std::sqrt(ex * ey);
  }
  return s * OutputScale;
}

void FillSourceImage(TSampleImage& image) {
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      image[i][j] = 0;
      if (InDisc(i, j)) image[i][j] = LowByteOfRounded(Gauss(i - GridCentre, j - GridCentre));
    }
  }
}

void MakeSourceImage() { FillSourceImage(SourceImage); }
