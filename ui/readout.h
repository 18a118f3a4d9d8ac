#pragma once

#include <QString>

#include "grid.h"
#include "picturemapping.h"

// The two read-out captions for a cell of an image: "X = x Y = y" and the sample there, both
// empty outside the disc. The disc test takes the indices as they are; the two rim cells just
// outside the grid read 0, as the cells outside the disc hold.
struct TReadOut {
  QString Coordinates;
  QString Value;
};
TReadOut ReadOut(TGridCell cell, const TSampleImage& image);
