/*
 * Turns an object name or picture path into an N x N test image. ParseObject settles the kind and
 * loads a picture at once; MakePhantom then samples that kind at each pixel centre in the disc,
 * with y pointing up while rows run down. The analytic shapes scale with the disc's radius, so a
 * larger grid shows the same scene in finer detail.
 */
#include "objects.h"

#include <algorithm>
#include <cmath>

#include "array_io.h"
#include "error.h"
#include "geometry.h"

namespace lab {

namespace {

// Toft's modified Shepp-Logan head, in units of the disc's radius.
constexpr Ellipse kSheppLogan[] = {
    {1.0, 0.69, 0.92, 0.0, 0.0, 0.0},         {-0.8, 0.6624, 0.8740, 0.0, -0.0184, 0.0},
    {-0.2, 0.1100, 0.3100, 0.22, 0.0, -18.0}, {-0.2, 0.1600, 0.4100, -0.22, 0.0, 18.0},
    {0.1, 0.2100, 0.2500, 0.0, 0.35, 0.0},    {0.1, 0.0460, 0.0460, 0.0, 0.1, 0.0},
    {0.1, 0.0460, 0.0460, 0.0, -0.1, 0.0},    {0.1, 0.0460, 0.0230, -0.08, -0.605, 0.0},
    {0.1, 0.0230, 0.0230, 0.0, -0.606, 0.0},  {0.1, 0.0230, 0.0460, 0.06, -0.605, 0.0},
};

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Sums the densities of the ellipses that contain the point, edges included. At the centre only
// the first two do, giving 1.0 - 0.8 = 0.2.
double SheppLoganAt(int n, double x, double y) {
  const double radius = Centre(n);
  double value = 0;
  for (const Ellipse& e : kSheppLogan) {
    const double phi = Radians(e.angle_degrees);
    const double dx = x / radius - e.centre_x;
    const double dy = y / radius - e.centre_y;
    // Rotating the offset by -phi lines it up with the ellipse's own axes, so the plain
    // axis-aligned test applies.
    const double along = dx * std::cos(phi) + dy * std::sin(phi);
    const double across = -dx * std::sin(phi) + dy * std::cos(phi);
    if ((along * along) / (e.semi_x * e.semi_x) + (across * across) / (e.semi_y * e.semi_y) <=
        1.0) {
      value += e.density;
    }
  }
  return value;
}

// The picture scaled to fill the N x N grid (bilinear, aspect kept, centred) and cut by the disc.
Image FitPicture(const Image& picture, int n) {
  Image out(n, n);
  // Picture pixels per grid pixel, set by the longer side. A 200 x 400 picture on a grid of 100
  // gives scale 4, off_r = -100 and off_c = 0.
  const double scale = std::max(picture.rows, picture.cols) / static_cast<double>(n);
  const double off_r = (picture.rows - n * scale) / 2.0;
  const double off_c = (picture.cols - n * scale) / 2.0;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      if (!InReconstructionDisc(n, r, c)) continue;
      // The half-pixel terms map centre to centre, so at scale 1 without an offset row r reads row
      // r. Positions beyond the shorter side clamp to its edge: in the 200 x 400 example, grid row
      // 0 gives -98.5 and reads row 0, so the bands hold repeated edge pixels.
      const double pr = std::clamp(off_r + (r + 0.5) * scale - 0.5, 0.0, picture.rows - 1.0);
      const double pc = std::clamp(off_c + (c + 0.5) * scale - 0.5, 0.0, picture.cols - 1.0);
      const int r0 = static_cast<int>(pr);
      const int c0 = static_cast<int>(pc);
      // On the last row the neighbour would lie outside the picture; it is clamped to the same
      // row, where fr is 0 anyway.
      const int r1 = std::min(r0 + 1, picture.rows - 1);
      const int c1 = std::min(c0 + 1, picture.cols - 1);
      const double fr = pr - r0;
      const double fc = pc - c0;
      const double top = (1 - fc) * picture(r0, c0) + fc * picture(r0, c1);
      const double bottom = (1 - fc) * picture(r1, c0) + fc * picture(r1, c1);
      out(r, c) = (1 - fr) * top + fr * bottom;
    }
  }
  return out;
}

}  // namespace

Object ParseObject(const std::string& name_or_file) {
  Object object;
  if (name_or_file == "bumps") {
    object.kind = ObjectKind::kBumps;
  } else if (name_or_file == "point") {
    object.kind = ObjectKind::kPoint;
  } else if (name_or_file == "disc") {
    object.kind = ObjectKind::kDisc;
  } else if (name_or_file == "shepp-logan") {
    object.kind = ObjectKind::kSheppLogan;
  } else if (EndsWith(name_or_file, ".png")) {
    object.kind = ObjectKind::kPicture;
    // Read errors surface here, before any grid size is known.
    object.picture = ReadArray(name_or_file);
  } else {
    throw Error("unknown object \"" + name_or_file +
                "\" (use bumps, point, disc, shepp-logan or a greyscale .png file)");
  }
  return object;
}

const char* ObjectName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::kBumps:
      return "bumps";
    case ObjectKind::kPoint:
      return "point";
    case ObjectKind::kDisc:
      return "disc";
    case ObjectKind::kSheppLogan:
      return "shepp-logan";
    case ObjectKind::kPicture:
      return "picture";
  }
  return "?";
}

// Points into the static table, which the caller must not free; count is written unconditionally
// and must not be null.
const Ellipse* SheppLoganEllipses(int* count) {
  *count = static_cast<int>(std::size(kSheppLogan));
  return kSheppLogan;
}

// For n = 128 the point sits at row 48, column 96, off both axes, so a flipped or transposed image
// shows up.
int PointRow(int n) { return Centre(n) - n / 8; }
int PointCol(int n) { return Centre(n) + n / 4; }

double Bumps(int n, double x, double y) {
  // The program's three terms on its 128-cell grid (disc radius 64), stretched to this grid.
  struct Term {
    double cx, cy, vx, vy, w;
  };
  constexpr Term kTerms[] = {
      {20, 20, 500, 200, 0.85}, {-20, -20, 250, 250, 0.85}, {15, -25, 100, 500, 0.85}};
  // For n = 256, s is 2: the bump at (20, 20) moves to (40, 40) and its variances grow by s * s,
  // which keeps its shape.
  const double s = Centre(n) / 64.0;
  double sum = 0;
  for (const Term& t : kTerms) {
    const double dx = x - s * t.cx;
    const double dy = y - s * t.cy;
    sum += t.w * std::exp(-(dx * dx) / (2 * s * s * t.vx) - (dy * dy) / (2 * s * s * t.vy));
  }
  return sum * 128;
}

Image MakePhantom(const Object& object, int n) {
  // Pictures leave here and the point just below, so the default case in the switch is reached
  // only by the Shepp-Logan head.
  if (object.kind == ObjectKind::kPicture) return FitPicture(object.picture, n);
  Image image(n, n);
  if (object.kind == ObjectKind::kPoint) {
    image(PointRow(n), PointCol(n)) = 1.0;
    return image;
  }
  const double disc_radius = kDiscFraction * Centre(n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      if (!InReconstructionDisc(n, r, c)) continue;
      const double x = c - Centre(n);
      const double y = Centre(n) - r;
      switch (object.kind) {
        case ObjectKind::kBumps:
          image(r, c) = Bumps(n, x, y);
          break;
        case ObjectKind::kDisc:
          image(r, c) = x * x + y * y <= disc_radius * disc_radius ? 1.0 : 0.0;
          break;
        default:
          image(r, c) = SheppLoganAt(n, x, y);
          break;
      }
    }
  }
  return image;
}

}  // namespace lab
