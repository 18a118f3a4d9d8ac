#pragma once

#include <array>
#include <cmath>
#include <cstdint>

// The sampling grid: 128 x 128 cells, cell (i, j) standing for the model point (i - 63, j - 63).
inline constexpr int GridSize = 128;
inline constexpr int GridCentre = 63;
inline constexpr int DiscRadius = 64;
// Number of cells of the whole square; the reconstruction divides its total by it.
inline constexpr int GridCells = GridSize * GridSize;

// A 128 x 128 image of 8-bit samples, indexed [i][j] with j varying fastest.
using TSampleImage = std::array<std::array<std::uint8_t, GridSize>, GridSize>;

// True when cell (i, j) lies in the disc of radius 64 about the centre cell. The indices may lie
// anywhere (the mouse read-out passes pointer positions far outside the grid): the far ones are
// rejected before squaring, so nothing can overflow. For integers, sqrt(r2) <= 64 is r2 <= 4096.
constexpr bool InDisc(std::int64_t i, std::int64_t j) {
  const std::int64_t x = i - GridCentre;
  const std::int64_t y = j - GridCentre;
  if (x < -DiscRadius || x > DiscRadius || y < -DiscRadius || y > DiscRadius) return false;
  return x * x + y * y <= std::int64_t{DiscRadius} * DiscRadius;
}

// The disc cells of column i are j = first .. last; empty (first > last) outside the grid.
struct TDiscSpan {
  int first;
  int last;
};
TDiscSpan DiscSpan(int i);

// Rounds to the nearest integer, halves to the even neighbour (the default rounding mode): the one
// rounding of the program, wherever a value is rounded to an integer. |value| must be below 2^63.
inline std::int64_t RoundHalfEven(double value) { return std::llrint(value); }

// The low 8 bits of the rounded value, for storing into a sample; value must be non-negative.
std::uint8_t LowByteOfRounded(double value);
