#include "reconstruction.h"

#include <array>
#include <cmath>
#include <numbers>

#include "modelstate.h"

namespace {

constexpr double RaySumScale = 0.01;

// The step between projection angles, pi/12, formed as 15 * pi / 180.
const double AngleStepRadians = (AngleStep * std::numbers::pi) / 180.0;

bool TakesPart(int k, std::uint8_t mode) { return !(mode == 2 && k % 2 == 0); }

// One term of a cell's t = cos * (i - 63) + sin * (j - 63): the cosine's with offset i, or the
// sine's with offset j.
double OffsetTerm(double trig, int m) { return trig * (m - GridCentre); }

// One projection's terms of t = cos * (i - 63) + sin * (j - 63), precomputed for every offset:
// the same products that the per-cell formula forms, so t comes out bit for bit the same.
// The rays are stored one place to the right, behind a zero for ray -1: a cell whose t rounds to
// -64 (within half a cell of the rim) contributes nothing, since the table has no such ray.
struct TProjectionTerms {
  std::array<double, GridSize> xTerm;
  std::array<double, GridSize> yTerm;
  std::array<double, GridSize + 1> raysFromMinusOne;
};

// Column spans of the disc, so the cell loops visit the disc cells only, in the usual order.
const std::array<TDiscSpan, GridSize> DiscSpans = [] {
  std::array<TDiscSpan, GridSize> spans{};
  for (int i = 0; i < GridSize; ++i) spans[i] = DiscSpan(i);
  return spans;
}();

}  // namespace

double ReconstructionAngle(int k) { return k * AngleStepRadians; }

int RayOfCell(int k, int i, int j) {
  const double phi = ReconstructionAngle(k);
  return RayOfT(OffsetTerm(std::cos(phi), i) + OffsetTerm(std::sin(phi), j));
}

double Reconstruct(const TProjectionTable& table, std::uint8_t mode, TSampleImage& image) {
  std::array<TProjectionTerms, ProjectionCount> terms;
  int active = 0;
  for (int k = 1; k <= ProjectionCount; ++k) {
    if (!TakesPart(k, mode)) continue;
    TProjectionTerms& p = terms[active++];
    const double phi = ReconstructionAngle(k);
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    for (int m = 0; m < GridSize; ++m) {
      p.xTerm[m] = OffsetTerm(c, m);
      p.yTerm[m] = OffsetTerm(s, m);
    }
    p.raysFromMinusOne[0] = 0.0;
    for (int n = 0; n < GridSize; ++n) p.raysFromMinusOne[n + 1] = table[k - 1][n];
  }

  // Pass 1: back-project, scale, and total the disc cells in visiting order.
  std::array<std::array<double, GridSize>, GridSize> accum;  // only disc cells are used
  double total = 0.0;
  for (int i = 0; i < GridSize; ++i) {
    for (int j = DiscSpans[i].first; j <= DiscSpans[i].last; ++j) {
      double a = 0.0;
      for (int q = 0; q < active; ++q) {
        const TProjectionTerms& p = terms[q];
        const double t = p.xTerm[i] + p.yTerm[j];
        a = a + p.raysFromMinusOne[RayOfT(t) + 1];
      }
      a = a * RaySumScale;
      accum[i][j] = a;
      total = total + a;
    }
  }
  const double meanLevel = total / GridCells;

  // Pass 2: remove the mean level; positive remainders are scaled and stored, the rest are 0.
  for (int i = 0; i < GridSize; ++i) {
    for (int j = DiscSpans[i].first; j <= DiscSpans[i].last; ++j) {
      const double d = accum[i][j] - meanLevel;
      image[i][j] = d > 0.0 ? LowByteOfRounded(d * 0.25 * mode) : 0;
    }
  }
  return meanLevel;
}

void MakeRecImage() { Reconstruct(Projections, ProjectionMode, RecImage); }
