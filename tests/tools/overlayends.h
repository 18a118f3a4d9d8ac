#pragma once

#include "screenpoint.h"

// The ends of the overlay's strokes at three angles, in the source picture's pixels: the
// baseline from A to B, the arrow from its tail to its tip, and the ends of its two head strokes.
// The line rule draws a stroke's first pixel and leaves out its last, so A, the tail and the tip
// are drawn, and B and the heads' ends, which no other stroke crosses, are not. Peak is the
// profile's point of the projection's largest ray sum, drawn 0.01 pixel per unit of it from the
// baseline toward the disc's centre.
struct TOverlayEnds {
  int K;  // the projection: 45, 90 and 180 degrees
  TScreenPoint A, B, Tail, Tip, HeadEnd1, HeadEnd2, Peak;
};

inline constexpr TOverlayEnds OverlayEnds[] = {
    {3, {114, 204}, {204, 114}, {50, 50}, {61, 61}, {53, 59}, {59, 53}, {99, 126}},
    {6, {178, 178}, {178, 50}, {24, 114}, {39, 114}, {32, 118}, {32, 110}, {107, 135}},
    {12, {178, 50}, {50, 50}, {114, 204}, {114, 189}, {118, 196}, {110, 196}, {130, 150}},
};
