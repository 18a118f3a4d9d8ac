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

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::uint8_t LowByteOfRounded(double value) {
  const double rounded = std::nearbyint(value);
  // Below 2^63 the integer converts exactly; beyond it only the remainder modulo 256 matters.
  const double wrapped = rounded < 9223372036854775808.0 ? rounded : std::fmod(rounded, 256.0);
  return static_cast<std::uint8_t>(static_cast<std::uint64_t>(wrapped) & 0xFFu);
}
