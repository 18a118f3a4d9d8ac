// Finds a picture of the program on a screenshot: checks that some placement shows every disc
// cell of the expected image at exactly the colour 2 x its sample. Prints the placement found.
// Usage: screencheck source|reconstruction screenshot.png
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstring>

#include "grid.h"
#include "modelstate.h"
#include "projections.h"
#include "reconstruction.h"
#include "testobject.h"

namespace {

QRgb Shown(std::uint8_t sample) {
  const int value = 2 * sample;  // red in the low byte, carrying into green
  return qRgb(value & 0xFF, value >> 8, 0);
}

// Whether the picture's bitmap pixel (0, 0) at (left, top) shows every disc cell of image.
bool ShowsAt(const QImage& shot, const TSampleImage& image, int left, int top) {
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) continue;
      const int x = left + 50 + i;
      const int y = top + 177 - j;
      if (!shot.valid(x, y) || (shot.pixel(x, y) & 0xFFFFFF) != (Shown(image[i][j]) & 0xFFFFFF)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 ||
      (std::strcmp(argv[1], "source") != 0 && std::strcmp(argv[1], "reconstruction") != 0)) {
    std::fprintf(stderr, "usage: screencheck source|reconstruction screenshot.png\n");
    return 2;
  }
  const QImage shot = QImage(argv[2]).convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  MakeSourceImage();
  const TSampleImage* image = &SourceImage;
  if (std::strcmp(argv[1], "reconstruction") == 0) {
    MakeProjections();
    ProjectionMode = 1;
    MakeRecImage();
    image = &RecImage;
  }
  // Candidates: wherever the centre cell's colour appears; the full comparison decides.
  const QRgb centre = Shown((*image)[GridCentre][GridCentre]) & 0xFFFFFF;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if ((shot.pixel(x, y) & 0xFFFFFF) != centre) continue;
      const int left = x - (50 + GridCentre);
      const int top = y - (177 - GridCentre);
      if (ShowsAt(shot, *image, left, top)) {
        std::printf("%s picture at %d, %d\n", argv[1], left, top);
        return 0;
      }
    }
  }
  std::fprintf(stderr, "%s picture not found on %s\n", argv[1], argv[2]);
  return 1;
}
