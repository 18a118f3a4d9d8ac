// The value read-out at every position a pointer can report over the source picture, through
// real mouse-move events: every pixel around the disc, fractional positions, and a captured
// pointer (button held) anywhere in the range of int, far outside the window. Each position's
// captions are checked against the read-out rule restated here; the sanitizer build runs it too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QTest>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "application.h"
#include "mainunit.h"
#include "mainwindowfixture.h"
#include "modelstate.h"

namespace {

struct TReadOut {
  QString Coordinates;
  QString Value;
};

// The pixel (X, Y) names cell (X - 50, 178 - Y); it reads out when that cell's point lies within
// 64 of the centre, the two rim points outside the grid reading 0.
TReadOut Expected(std::int64_t X, std::int64_t Y) {
  const std::int64_t x = X - 50 - 63;
  const std::int64_t y = 178 - Y - 63;
  if (std::abs(x) > 64 || std::abs(y) > 64 || x * x + y * y > 64 * 64) return {};
  const std::int64_t i = x + 63;
  const std::int64_t j = y + 63;
  const bool inGrid = i >= 0 && i < 128 && j >= 0 && j < 128;
  const int value =
      inGrid ? SourceImage[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] : 0;
  return {QStringLiteral("X = %1 Y = %2").arg(x).arg(y), QString::number(value)};
}

class ReadOut : public MainWindow {
 protected:
  void SetUp() override { OpenAsLaidOut(); }

  // Sends a mouse move at `at` (picture coordinates) to the source picture, the captions first
  // set to other text so that the event has to set both, and checks them against the rule for
  // `pixel`. Returns false on a mismatch, after reporting it.
  static bool MoveAndCheck(QPointF at, QPoint pixel, Qt::MouseButtons buttons) {
    Form1->Label4->SetCaption(QStringLiteral("?"));
    Form1->Label5->SetCaption(QStringLiteral("?"));
    TImage* picture = Form1->GrayView;
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    const TReadOut expected = Expected(pixel.x(), pixel.y());
    const bool same = Form1->Label4->Caption() == expected.Coordinates &&
                      Form1->Label5->Caption() == expected.Value;
    EXPECT_TRUE(same) << "pointer at " << at.x() << ", " << at.y() << ": \""
                      << Form1->Label4->Caption().toStdString() << "\" \""
                      << Form1->Label5->Caption().toStdString() << "\" instead of \""
                      << expected.Coordinates.toStdString() << "\" \""
                      << expected.Value.toStdString() << "\"";
    return same;
  }
};

TEST_F(ReadOut, EveryPixelAroundTheDiscReadsItsCell) {
  // Columns and rows 30 to 199 hold the disc (50 to 177) and both rim points outside the grid,
  // (49, 115) and (113, 179), with a margin all round.
  int wrong = 0;
  for (int y = 30; y < 200; ++y) {
    for (int x = 30; x < 200; ++x) {
      if (!MoveAndCheck(QPointF(x, y), QPoint(x, y), Qt::NoButton) && ++wrong == 10) return;
    }
  }
  // The rim points outside the grid read out with the value 0.
  MoveAndCheck(QPointF(49, 115), QPoint(49, 115), Qt::NoButton);
  EXPECT_EQ(Form1->Label4->Caption(), "X = -64 Y = 0");
  EXPECT_EQ(Form1->Label5->Caption(), "0");
  MoveAndCheck(QPointF(113, 179), QPoint(113, 179), Qt::NoButton);
  EXPECT_EQ(Form1->Label4->Caption(), "X = 0 Y = -64");
  EXPECT_EQ(Form1->Label5->Caption(), "0");
}

TEST_F(ReadOut, FractionalPositionsReadThePixelTheyLieIn) {
  const double offsets[] = {0.0, 0.25, 0.5, 0.99};
  const QPoint pixels[] = {{49, 115},  {48, 115}, {113, 179}, {113, 180}, {177, 115},
                           {178, 115}, {113, 51}, {113, 50},  {-1, -1},   {0, 0}};
  // Pixel (-1, -1) lies outside the picture: the pointer is captured by the left button.
  QTest::mousePress(Form1->GrayView, Qt::LeftButton, {}, QPoint(113, 115));
  for (const QPoint& pixel : pixels) {
    for (const double dx : offsets) {
      for (const double dy : offsets) {
        MoveAndCheck(QPointF(pixel.x() + dx, pixel.y() + dy), pixel, Qt::LeftButton);
      }
    }
  }
  QTest::mouseRelease(Form1->GrayView, Qt::LeftButton, {}, QPoint(113, 115));
}

TEST_F(ReadOut, CapturedPointerAnywhereInTheRangeOfInt) {
  // A pointer captured by the picture (left button pressed on it and held) reports positions
  // outside it: anywhere on the screen, and an X server's coordinates reach +-32767 and beyond
  // once the window's own position is taken off. The whole range of int is covered.
  const int coordinates[] = {INT_MIN, INT_MIN + 1, -1000000, -65536, -32768,  -250,        -1,
                             0,       48,          49,       50,     51,      112,         113,
                             114,     115,         176,      177,    178,     179,         180,
                             355,     356,         32767,    65535,  1000000, INT_MAX - 1, INT_MAX};
  QTest::mousePress(Form1->GrayView, Qt::LeftButton, {}, QPoint(113, 115));
  for (const int y : coordinates) {
    for (const int x : coordinates) {
      MoveAndCheck(QPointF(x, y), QPoint(x, y), Qt::LeftButton);
    }
  }
  QTest::mouseRelease(Form1->GrayView, Qt::LeftButton, {}, QPoint(113, 115));
}

TEST_F(ReadOut, PositionsBeyondTheRangeOfIntAreHeldAtItsEnds) {
  // Only a synthetic event can report these; they read as the nearest int, outside the disc.
  const double far = 1e12;
  struct Case {
    QPointF at;
    QPoint pixel;
  } const cases[] = {{{far, 115}, {INT_MAX, 115}},
                     {{-far, 115}, {INT_MIN, 115}},
                     {{113, far}, {113, INT_MAX}},
                     {{-far, -far}, {INT_MIN, INT_MIN}}};
  QTest::mousePress(Form1->GrayView, Qt::LeftButton, {}, QPoint(113, 115));
  for (const Case& c : cases) MoveAndCheck(c.at, c.pixel, Qt::LeftButton);
  QTest::mouseRelease(Form1->GrayView, Qt::LeftButton, {}, QPoint(113, 115));
}

}  // namespace
