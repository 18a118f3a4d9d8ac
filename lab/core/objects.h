#pragma once

#include <string>

#include "array2d.h"

namespace lab {

enum class ObjectKind { kBumps, kPoint, kDisc, kSheppLogan, kPicture };

// A test object. The analytic ones are functions of the plane scaled to the grid's disc; a picture
// is a user's greyscale PNG, fitted to the grid and cut by the disc.
struct Object {
  ObjectKind kind = ObjectKind::kSheppLogan;
  Image picture;  // kPicture only: values in [0, 1], any size
};

// "bumps", "point", "disc", "shepp-logan", or a path ending in ".png" (read at once).
Object ParseObject(const std::string& name_or_file);
const char* ObjectName(ObjectKind kind);

// The object sampled at the pixel centres of an N x N grid (zero outside the disc).
Image MakePhantom(const Object& object, int n);

// One ellipse of an analytic object, in units of the disc's radius (x right, y up).
struct Ellipse {
  double density, semi_x, semi_y, centre_x, centre_y, angle_degrees;
};
// The modified Shepp-Logan head: Toft's ten-ellipse table with higher contrast.
const Ellipse* SheppLoganEllipses(int* count);

// The point object: the pixel that holds 1.
int PointRow(int n);
int PointCol(int n);
// The uniform disc: density 1, radius a fraction of the grid's disc.
constexpr double kDiscFraction = 0.75;

// The program's three-bump object at (x, y) in pixels from the centre, on a grid of size n.
double Bumps(int n, double x, double y);

}  // namespace lab
