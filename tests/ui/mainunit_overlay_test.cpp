#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <vector>

#include "mainunit.h"
#include "mainwindowfixture.h"
#include "modelstate.h"
#include "overlayends.h"
#include "overlaygeometry.h"
#include "picturemapping.h"

namespace {

// Chooses list item m with the keyboard, as a user does; each step is a change of the selection.
void ChooseAngle(int m) {
  TComboBox* list = Form1->ComboBox1;
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home);
  for (int n = 0; n < m; ++n) QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(list->ItemIndex(), m);
}

std::vector<TColor> Bitmap(TImage& picture) {
  const TCanvas& canvas = *picture.Canvas();
  std::vector<TColor> pixels;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.Pixels(x, y));
  return pixels;
}

TColor PixelAt(TScreenPoint p) { return Form1->GrayView->Canvas()->Pixels(p.X, p.Y); }

TEST_F(MainWindow, OverlayEndsAtThreeAngles) {
  Open();
  for (const TOverlayEnds& c : OverlayEnds) {
    const int item = c.K - 1;
    ChooseAngle(item);
    // The strokes start at A, the tail and the tip; the line rule leaves out their last pixels:
    // B and the heads' ends, which no other stroke crosses. The profile's last point is left out
    // too, but its ray sum is under half a pixel, so it lies on the baseline, which covers it.
    for (TScreenPoint drawn : {c.A, c.Tail, c.Tip})
      EXPECT_EQ(PixelAt(drawn), clAqua) << "item " << item << ": " << drawn.X << ", " << drawn.Y;
    const TOverlayFigure figure = OverlayFigure(c.K, Projections[item]);
    for (TScreenPoint left : {c.B, c.HeadEnd1, c.HeadEnd2})
      EXPECT_NE(PixelAt(left), clAqua) << "item " << item << ": " << left.X << ", " << left.Y;
    // Every profile point starts the next stroke or lies on the baseline, and is drawn.
    for (int i = 0; i < 128; ++i) EXPECT_EQ(PixelAt(figure.Profile[i]), clAqua) << i;
  }
}

TEST_F(MainWindow, ProfileOfTheLargestSumReachesPastTheCentre) {
  Open();
  ChooseAngle(11);  // 180 degrees: the baseline runs along row 50, the profile hangs down
  const TCanvas& canvas = *Form1->GrayView->Canvas();
  int lowest = 0;
  for (int y = 0; y < 180; ++y)  // above the arrow, which lies below the disc
    for (int x = 0; x < 356; ++x)
      if (canvas.Pixels(x, y) == clAqua) lowest = y;
  // Ray 48, the largest sum, 99.4 pixels below the baseline and past the centre row 114.
  const TScreenPoint deepest = OverlayFigure(12, Projections[11]).Profile[48];
  EXPECT_EQ(lowest, 150);
  EXPECT_EQ(deepest.Y, 150);
  EXPECT_EQ(PixelAt(deepest), clAqua);
  for (int x = 51; x < 178; ++x) EXPECT_EQ(canvas.Pixels(x, 50), clAqua) << x;  // the baseline
}

TEST_F(MainWindow, ChoosingAnAngleRedrawsTheWholePicture) {
  Open();
  ChooseAngle(2);
  const std::vector<TColor> at45 = Bitmap(*Form1->GrayView);
  ChooseAngle(5);
  EXPECT_NE(PixelAt({50, 50}), clAqua);  // the 45-degree arrow is gone
  EXPECT_EQ(PixelAt({24, 114}), clAqua);
  ChooseAngle(2);
  EXPECT_EQ(Bitmap(*Form1->GrayView), at45);
}

TEST_F(MainWindow, ReadOutReportsTheSourceUnderTheOverlay) {
  Open();
  ChooseAngle(11);
  const TScreenPoint onProfile = OverlayFigure(12, Projections[11]).Profile[48];
  ASSERT_EQ(PixelAt(onProfile), clAqua);
  QTest::mouseMove(Form1->GrayView, QPoint(onProfile.X, onProfile.Y));
  const TGridCell cell = FromScreen(onProfile.X, onProfile.Y);
  ASSERT_TRUE(InDisc(cell.i, cell.j));
  EXPECT_EQ(Form1->Label5->Caption(),
            QString::number(
                SourceImage[static_cast<std::size_t>(cell.i)][static_cast<std::size_t>(cell.j)]));
}

TEST_F(MainWindow, OverlayStaysThroughReconstructAndResize) {
  Open();
  ChooseAngle(5);
  const std::vector<TColor> overlay = Bitmap(*Form1->GrayView);
  QTest::keyClick(Form1->Button1, Qt::Key_Space);
  ASSERT_TRUE(Form1->RecPic->HasBitmap());
  SetOuterSize(1000, 700);
  SetOuterSize(818, 534);
  EXPECT_EQ(Bitmap(*Form1->GrayView), overlay);
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 5);
}

}  // namespace
