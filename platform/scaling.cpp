/*
 * Scales font heights, single values and rectangle edges by integer ratios, multiplying in 64 bits
 * before one shared rounding division, with an identity ratio wherever no scaling applies.
 */
#include "scaling.h"

#include <cstdint>

namespace {

// numerator / denominator rounded to the nearest integer, halves to the even one; denominator > 0.
int DivideRoundHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  // Turns truncation into a floor, so negative values round alike: -7 / 2 becomes -4 rest 1, a
  // half that stays at the even -4.
  if (remainder < 0) {
    remainder += denominator;
    --quotient;
  }
  const std::int64_t twice = 2 * remainder;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

}  // namespace

int TLayoutScale::Apply(int value) const {
  return DivideRoundHalfEven(std::int64_t{value} * Multiplier, Divisor);
}

int ScaledFontHeight(int fontHeight, int screenPpi, int designPpi) {
  return DivideRoundHalfEven(std::int64_t{fontHeight} * screenPpi, designPpi);
}

TLayoutScale LayoutScale(int screenPpi, int designPpi, int measuredTextHeight,
                         int designTextHeight) {
  if (screenPpi == designPpi || measuredTextHeight == designTextHeight) return {};
  return {measuredTextHeight, designTextHeight};
}

TLayoutScale CodeScale(int screenPpi, int designPpi, const TLayoutScale& layout) {
  return screenPpi > designPpi ? layout : TLayoutScale{};
}

TBounds ScaleBounds(const TBounds& bounds, const TLayoutScale& scale) {
  // At 3/2, left 1 and width 1 give edges 2 and 3, so width 1, and neighbours still meet; the
  // width alone would round to 2.
  const int left = scale.Apply(bounds.Left);
  const int top = scale.Apply(bounds.Top);
  const int right = scale.Apply(bounds.Left + bounds.Width);
  const int bottom = scale.Apply(bounds.Top + bounds.Height);
  return {left, top, right - left, bottom - top};
}
