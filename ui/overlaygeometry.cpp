#include "overlaygeometry.h"

#include <cmath>
#include <numbers>

#include "projections.h"

namespace {

constexpr double BaselineRadius = 90.0;  // the baseline's ends and the arrow's tail
constexpr double TipRadius = 75.0;
constexpr double HeadRadius = 82.0;    // the ends of the head strokes
constexpr double HeadSpread = 0.05;    // radians to either side of the arrow's line
constexpr double ProfileScale = 0.01;  // pixels per unit of ray sum
constexpr int OverlayOrigin = 114;

constexpr double Pi = std::numbers::pi;

TScreenPoint OnCircle(double radius, double angle) {
  return OverlayToScreen(radius * std::cos(angle), radius * std::sin(angle));
}

}  // namespace

TScreenPoint OverlayToScreen(double x, double y) {
  return {OverlayOrigin + static_cast<int>(RoundHalfEven(x)),
          OverlayOrigin - static_cast<int>(RoundHalfEven(y))};
}

TOverlayFigure OverlayFigure(int k, const std::array<double, GridSize>& raySums) {
  TOverlayFigure figure{};
  const double theta = ProjectionAngle(k);
  // The baseline's ends lie a quarter turn apart on the circle of radius 90, 225 and 315 degrees
  // beyond theta, so the baseline runs along the projection's normal on the far side of the rays.
  const double ax = BaselineRadius * std::cos(theta + 5 * Pi / 4);
  const double ay = BaselineRadius * std::sin(theta + 5 * Pi / 4);
  const double bx = BaselineRadius * std::cos(theta + 7 * Pi / 4);
  const double by = BaselineRadius * std::sin(theta + 7 * Pi / 4);
  figure.A = OverlayToScreen(ax, ay);
  figure.B = OverlayToScreen(bx, by);

  // Each profile point starts i/128 of the way from A to B and moves toward the disc's centre by
  // the scaled ray sum.
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  for (int i = 0; i < GridSize; ++i) {
    const double s = ProfileScale * raySums[i];
    double px = ax + (bx - ax) * i / GridSize;
    double py = ay + (by - ay) * i / GridSize;
    px = px - s * sinTheta;
    py = py + s * cosTheta;
    figure.Profile[i] = OverlayToScreen(px, py);
  }

  // The arrow lies on the other side of the origin and points along the rays, toward the baseline.
  const double phi = theta + Pi / 2;
  figure.Tail = OnCircle(BaselineRadius, phi);
  figure.Tip = OnCircle(TipRadius, phi);
  figure.HeadEnd1 = OnCircle(HeadRadius, phi + HeadSpread);
  figure.HeadEnd2 = OnCircle(HeadRadius, phi - HeadSpread);
  return figure;
}
