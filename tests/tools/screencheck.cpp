// Finds a picture of the program on a screenshot: checks that some placement shows every disc
// cell of the expected image at exactly the colour 2 x its sample. Prints the placement found.
// With an overlay, disc cells may also show the overlay's cyan, and the ends of the overlay's
// strokes are checked in the picture's coordinates: A, the arrow's tail and its tip and the
// profile's peak are cyan, B and the ends of the two head strokes, which the line rule leaves
// out, are not.
// Usage: screencheck source|reconstruction|overlay45|overlay90|overlay180 screenshot.png [extent]
// With "extent" it prints instead "W H": how much of the bitmap shows, measured along its first
// row and column, which are white wherever the picture shows them.
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "grid.h"
#include "modelstate.h"
#include "overlayends.h"
#include "projections.h"
#include "reconstruction.h"
#include "testobject.h"

namespace {

const QRgb Cyan = qRgb(0x00, 0xFF, 0xFF);

QRgb Shown(std::uint8_t sample) {
  const int value = 2 * sample;  // red in the low byte, carrying into green
  return qRgb(value & 0xFF, value >> 8, 0);
}

QRgb PixelAt(const QImage& shot, int x, int y) {
  return shot.valid(x, y) ? shot.pixel(x, y) & 0xFFFFFF : 0xFFFFFFFF;
}

// Whether the picture's bitmap pixel (0, 0) at (left, top) shows every disc cell of image, or
// with overlay, the overlay's cyan where it crosses the disc.
bool ShowsAt(const QImage& shot, const TSampleImage& image, int left, int top, bool overlay) {
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) continue;
      const QRgb pixel = PixelAt(shot, left + 50 + i, top + 177 - j);
      if (pixel != (Shown(image[i][j]) & 0xFFFFFF) && !(overlay && pixel == (Cyan & 0xFFFFFF))) {
        return false;
      }
    }
  }
  return true;
}

// The placement of the picture's pixel (0, 0), tried wherever one of a few cells' colour appears.
std::optional<TScreenPoint> FindPicture(const QImage& shot, const TSampleImage& image,
                                        bool overlay) {
  const TScreenPoint anchors[] = {{GridCentre, GridCentre}, {40, 40}, {90, 40}, {40, 90}, {90, 90}};
  for (const TScreenPoint& cell : anchors) {
    const QRgb colour = Shown(image[cell.X][cell.Y]) & 0xFFFFFF;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (PixelAt(shot, x, y) != colour) continue;
        const int left = x - (50 + cell.X);
        const int top = y - (177 - cell.Y);
        if (ShowsAt(shot, image, left, top, overlay)) return TScreenPoint{left, top};
      }
    }
  }
  return std::nullopt;
}

// Screencheck's name of the overlay of projection k, "overlay" and its angle in degrees.
std::string OverlayMode(int k) { return "overlay" + std::to_string(k * 15); }

bool CheckEnds(const QImage& shot, TScreenPoint at, const TOverlayEnds& ends) {
  const std::string mode = OverlayMode(ends.K);
  bool right = true;
  for (const TScreenPoint& p : {ends.A, ends.Tail, ends.Tip, ends.Peak}) {
    if (PixelAt(shot, at.X + p.X, at.Y + p.Y) != (Cyan & 0xFFFFFF)) {
      std::fprintf(stderr, "%s: pixel %d, %d is not cyan\n", mode.c_str(), p.X, p.Y);
      right = false;
    }
  }
  for (const TScreenPoint& p : {ends.B, ends.HeadEnd1, ends.HeadEnd2}) {
    if (PixelAt(shot, at.X + p.X, at.Y + p.Y) == (Cyan & 0xFFFFFF)) {
      std::fprintf(stderr, "%s: pixel %d, %d is cyan\n", mode.c_str(), p.X, p.Y);
      right = false;
    }
  }
  return right;
}

// The run of white pixels from the bitmap's pixel (1, 1) rightwards and downwards, each plus the
// pixel at 0: the visible width and height of a white bitmap cut by its control.
TScreenPoint VisibleExtent(const QImage& shot, TScreenPoint at) {
  const QRgb white = 0xFFFFFF;
  TScreenPoint extent{1, 1};
  while (PixelAt(shot, at.X + extent.X, at.Y + 1) == white) ++extent.X;
  while (PixelAt(shot, at.X + 1, at.Y + extent.Y) == white) ++extent.Y;
  return extent;
}

}  // namespace

int main(int argc, char** argv) {
  const bool extent = argc == 4 && std::strcmp(argv[3], "extent") == 0;
  const std::string mode = argc == 3 || extent ? argv[1] : "";
  const TOverlayEnds* ends = nullptr;
  for (const TOverlayEnds& candidate : OverlayEnds) {
    if (mode == OverlayMode(candidate.K)) ends = &candidate;
  }
  if (mode != "source" && mode != "reconstruction" && !ends) {
    std::fprintf(stderr,
                 "usage: screencheck source|reconstruction|overlay45|overlay90|overlay180 "
                 "screenshot.png [extent]\n");
    return 2;
  }
  const QImage shot = QImage(argv[2]).convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  MakeSourceImage();
  const TSampleImage* image = &SourceImage;
  if (mode == "reconstruction") {
    MakeProjections();
    ProjectionMode = 1;
    MakeRecImage();
    image = &RecImage;
  }
  const std::optional<TScreenPoint> at = FindPicture(shot, *image, ends != nullptr);
  if (!at) {
    std::fprintf(stderr, "%s picture not found on %s\n", mode.c_str(), argv[2]);
    return 1;
  }
  if (extent) {
    const TScreenPoint shown = VisibleExtent(shot, *at);
    std::printf("%d %d\n", shown.X, shown.Y);
    return 0;
  }
  std::printf("%s picture at %d, %d\n", mode.c_str(), at->X, at->Y);
  return ends && !CheckEnds(shot, *at, *ends) ? 1 : 0;
}
