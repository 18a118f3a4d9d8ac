#pragma once

// A pixel of a picture: column X from the left, row Y from the top.
struct TScreenPoint {
  int X;
  int Y;
  friend bool operator==(const TScreenPoint&, const TScreenPoint&) = default;
};
