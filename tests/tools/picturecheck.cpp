// Checks both pictures of the main window on a screenshot against what a fresh program shows in
// the same state, computed from the model:
//   picturecheck SHOT SX SY ANGLE RECONSTRUCTED [BEYOND]
// SHOT is a screenshot of the window, SX SY the place of the source picture's pixel (0, 0) on it.
// ANGLE is the chosen angle's projection (1 to 12) or 0 for none; RECONSTRUCTED the projection
// mode of the last reconstruction (1 or 2) or 0 for none yet.
// - The source picture's drawn part (its first 230 columns and rows) is white with the disc of the
//   source image and, with an angle, that projection's overlay: pixel for pixel.
// - The reconstruction picture, found anywhere on the shot, likewise shows white with the disc of
//   the reconstruction in that mode; with none yet, neither mode's disc shows anywhere.
// - With BEYOND ("narrow" or "wide"; the window maximised, its pictures wider than their first
//   size), columns 360 to 399 of row 100 of the source picture show no bitmap (not white), and of
//   the reconstruction picture show its bitmap (white) only if it was made "wide".
// Prints where the reconstruction picture is ("reconstruction at X Y" or "no reconstruction").
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "canvas.h"
#include "grid.h"
#include "modelstate.h"
#include "overlaygeometry.h"
#include "picturemapping.h"
#include "projections.h"
#include "reconstruction.h"
#include "testobject.h"

namespace {

constexpr int Drawn = 230;  // everything the program draws lies in these first columns and rows

QRgb Shown(TColor colour) { return RgbOfColour(colour) & 0xFFFFFF; }

QRgb PixelAt(const QImage& shot, int x, int y) {
  return shot.valid(x, y) ? shot.pixel(x, y) & 0xFFFFFF : 0xFFFFFFFF;
}

// The picture's bitmap as a fresh program draws it: white, the disc, and the overlay of
// projection k if k is not 0 (the drawing steps of choosing an angle).
std::unique_ptr<TCanvas> Expected(const TSampleImage& image, int k) {
  auto canvas = std::make_unique<TCanvas>(356, 356, [] {});
  canvas->FillRect(TRect{0, 0, 356, 356});
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) continue;
      const TScreenPoint p = ToScreen(i, j);
      canvas->SetPixels(
          p.X, p.Y, SampleColour(image[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
    }
  }
  if (k == 0) return canvas;
  canvas->Pen.Color = clAqua;
  const TOverlayFigure figure = OverlayFigure(k, Projections[static_cast<std::size_t>(k - 1)]);
  canvas->MoveTo(figure.A.X, figure.A.Y);
  canvas->LineTo(figure.B.X, figure.B.Y);
  canvas->MoveTo(figure.A.X, figure.A.Y);
  for (const TScreenPoint& p : figure.Profile) canvas->LineTo(p.X, p.Y);
  canvas->MoveTo(figure.Tail.X, figure.Tail.Y);
  canvas->LineTo(figure.Tip.X, figure.Tip.Y);
  canvas->LineTo(figure.HeadEnd1.X, figure.HeadEnd1.Y);
  canvas->MoveTo(figure.Tip.X, figure.Tip.Y);
  canvas->LineTo(figure.HeadEnd2.X, figure.HeadEnd2.Y);
  return canvas;
}

// How many pixels of the drawn part differ; reports the first.
int Differences(const QImage& shot, int left, int top, const TCanvas& expected, const char* what) {
  int count = 0;
  for (int y = 0; y < Drawn; ++y) {
    for (int x = 0; x < Drawn; ++x) {
      const QRgb want = Shown(expected.Pixels(x, y));
      const QRgb got = PixelAt(shot, left + x, top + y);
      if (got == want) continue;
      if (count++ == 0) {
        std::fprintf(stderr, "%s picture: pixel %d, %d is %06x, expected %06x\n", what, x, y, got,
                     want);
      }
    }
  }
  return count;
}

// The placement of a picture's pixel (0, 0) where every disc cell of image shows exactly.
std::optional<TScreenPoint> FindDisc(const QImage& shot, const TSampleImage& image) {
  const QRgb anchor = Shown(SampleColour(image[GridCentre][GridCentre]));
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (PixelAt(shot, x, y) != anchor) continue;
      const int left = x - ToScreen(GridCentre, GridCentre).X;
      const int top = y - ToScreen(GridCentre, GridCentre).Y;
      bool all = true;
      for (int i = 0; i < GridSize && all; ++i) {
        for (int j = 0; j < GridSize && all; ++j) {
          if (!InDisc(i, j)) continue;
          const TScreenPoint p = ToScreen(i, j);
          all =
              PixelAt(shot, left + p.X, top + p.Y) ==
              Shown(SampleColour(image[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
        }
      }
      if (all) return TScreenPoint{left, top};
    }
  }
  return std::nullopt;
}

// Whether columns 360 to 399 of row 100 of the picture at (left, top) are all white (1), all
// other than white (0), or mixed (-1).
int BeyondWhite(const QImage& shot, int left, int top) {
  int white = 0;
  for (int x = 360; x < 400; ++x) white += PixelAt(shot, left + x, top + 100) == 0xFFFFFF;
  return white == 40 ? 1 : white == 0 ? 0 : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: picturecheck SHOT SX SY ANGLE RECONSTRUCTED [narrow|wide]\n");
    return 2;
  }
  const QImage shot = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
  const int sx = std::atoi(argv[2]), sy = std::atoi(argv[3]);
  const int angle = std::atoi(argv[4]), reconstructed = std::atoi(argv[5]);
  const std::string beyond = argc == 7 ? argv[6] : "";
  if (shot.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  MakeSourceImage();
  MakeProjections();
  bool right = Differences(shot, sx, sy, *Expected(SourceImage, angle), "source") == 0;
  if (!beyond.empty() && BeyondWhite(shot, sx, sy) != 0) {
    std::fprintf(stderr, "source picture: a bitmap shows beyond its 356 columns\n");
    right = false;
  }

  if (reconstructed == 0) {
    for (const std::uint8_t mode : {std::uint8_t{1}, std::uint8_t{2}}) {
      ProjectionMode = mode;
      MakeRecImage();
      if (const auto at = FindDisc(shot, RecImage)) {
        std::fprintf(stderr, "a reconstruction (mode %d) shows at %d, %d before any\n", mode, at->X,
                     at->Y);
        right = false;
      }
    }
    std::printf("no reconstruction\n");
    return right ? 0 : 1;
  }
  ProjectionMode = static_cast<std::uint8_t>(reconstructed);
  MakeRecImage();
  const auto at = FindDisc(shot, RecImage);
  if (!at) {
    std::fprintf(stderr, "the reconstruction in mode %d does not show\n", reconstructed);
    return 1;
  }
  right = Differences(shot, at->X, at->Y, *Expected(RecImage, 0), "reconstruction") == 0 && right;
  if (!beyond.empty() && BeyondWhite(shot, at->X, at->Y) != (beyond == "wide" ? 1 : 0)) {
    std::fprintf(stderr, "reconstruction picture: beyond its 356 columns expected %s\n",
                 beyond == "wide" ? "its bitmap" : "no bitmap");
    right = false;
  }
  std::printf("reconstruction at %d %d\n", at->X, at->Y);
  return right ? 0 : 1;
}
