/*
 * Turns a cell into caption text, with coordinates counted from the grid centre.
 */
#include "readout.h"

TReadOut ReadOut(TGridCell cell, const TSampleImage& image) {
  if (!InDisc(cell.i, cell.j)) return {};
  // Rim cells pass the disc test, so their indices must not reach the array.
  const bool inGrid = cell.i >= 0 && cell.i < GridSize && cell.j >= 0 && cell.j < GridSize;
  const int sample =
      inGrid ? image[static_cast<std::size_t>(cell.i)][static_cast<std::size_t>(cell.j)] : 0;
  return {QStringLiteral("X = %1 Y = %2").arg(cell.i - GridCentre).arg(cell.j - GridCentre),
          QString::number(sample)};
}
