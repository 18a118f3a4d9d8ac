#pragma once
// Arrays of doubles turned into pictures: grey from the array's minimum to maximum for objects,
// sinograms and reconstructions; a diverging blue-white-red map symmetric about zero for
// differences, so that zero is white whatever the sign of the error.
#include <QColor>
#include <QImage>

#include "array2d.h"

struct ValueRange {
  double low = 0.0;
  double high = 0.0;
};

// The smallest and largest value; both 0 for an empty array.
ValueRange RangeOf(const lab::Array2D& grid);
// The largest absolute value, the half-width of the diverging map's scale.
double MagnitudeOf(const lab::Array2D& grid);

// Grey, black at range.low and white at range.high; a flat array is mid-grey.
QImage GreyPicture(const lab::Array2D& grid, ValueRange range);
// Blue for -magnitude, white for 0, red for +magnitude; values beyond are clamped.
QImage DivergingPicture(const lab::Array2D& grid, double magnitude);
// The diverging map's colour at t in [-1, 1].
QColor DivergingColour(double t);
