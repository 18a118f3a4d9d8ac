#pragma once

#include <cstdint>

#include "colour.h"
#include "screenpoint.h"

// The width and height at which the window's creation sets both pictures; the source picture's
// bitmap is made at this size, and an angle's overlay clears all of it.
inline constexpr int PictureSize = 356;

// The pixel that shows grid cell (i, j) in either picture: i to the right, j upwards.
constexpr TScreenPoint ToScreen(int i, int j) { return {50 + i, 177 - j}; }

// A grid cell named by a pointer position; either index may lie far outside the grid.
struct TGridCell {
  std::int64_t i;
  std::int64_t j;
  friend bool operator==(const TGridCell&, const TGridCell&) = default;
};

// The cell the read-out reports for the pointer at (X, Y). Its row is 178 - Y, one above the
// cell that ToScreen draws on that pixel. Computed in 64 bits: a captured pointer may be anywhere.
constexpr TGridCell FromScreen(std::int64_t X, std::int64_t Y) { return {X - 50, 178 - Y}; }

// The pointer position whose read-out reports cell (i, j) (i and j within -1 to 128): the
// inverse of FromScreen.
constexpr TScreenPoint PointerAt(TGridCell cell) {
  return {static_cast<int>(cell.i + 50), static_cast<int>(178 - cell.j)};
}

// The colour value that shows sample v: 2 v, red in the lowest byte.
constexpr TColor SampleColour(std::uint8_t v) { return 2 * static_cast<TColor>(v); }
