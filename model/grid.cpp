#include "grid.h"

#include <cmath>

TDiscSpan DiscSpan(int i) {
  const int x = i - GridCentre;
  if (i < 0 || i >= GridSize || x < -DiscRadius || x > DiscRadius) return {1, 0};
  // Largest y with x^2 + y^2 <= 64^2, found by integer search from the float estimate.
  const int room = DiscRadius * DiscRadius - x * x;
  int y = static_cast<int>(std::sqrt(static_cast<double>(room)));
  while (y * y > room) --y;
  while ((y + 1) * (y + 1) <= room) ++y;
  const int first = GridCentre - y < 0 ? 0 : GridCentre - y;
  const int last = GridCentre + y > GridSize - 1 ? GridSize - 1 : GridCentre + y;
  return {first, last};
}

std::uint8_t LowByteOfRounded(double value) {
  // Doubles from 2^53 up are whole numbers already; beyond the rounding's range only their
  // remainder modulo 256 matters, and fmod gives it exactly.
  const double inRange = value < 0x1p62 ? value : std::fmod(value, 256.0);
  return static_cast<std::uint8_t>(RoundHalfEven(inRange) & 0xFF);
}
