#include "mainunit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <climits>
#include <optional>

#include "application.h"
#include "grid.h"
#include "mainwindowfixture.h"
#include "modelstate.h"
#include "picturemapping.h"
#include "reconstruction.h"

namespace {

TEST_F(MainWindow, StartsWithTheSourceImageAndNothingChosen) {
  // Created: both pictures 356 x 356, the source picture's bitmap made at that size.
  Load();
  EXPECT_EQ(Form1->GrayView->size(), QSize(356, 356));
  EXPECT_EQ(Form1->RecPic->size(), QSize(356, 356));
  ASSERT_TRUE(Form1->GrayView->HasBitmap());
  EXPECT_EQ(Form1->GrayView->Canvas()->Width(), 356);
  EXPECT_EQ(Form1->GrayView->Canvas()->Height(), 356);
  EXPECT_FALSE(Form1->RecPic->HasBitmap());
  Form1->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  EXPECT_EQ(Form1->windowTitle(), "Реконструкция конволюционным методом");
  EXPECT_EQ(ProjectionMode, 1);
  EXPECT_TRUE(Form1->RadioButton2->Checked());
  EXPECT_FALSE(Form1->RadioButton1->Checked());
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(Form1->Label4->Caption(), "");
  EXPECT_EQ(Form1->Label5->Caption(), "");

  TCanvas& source = *Form1->GrayView->Canvas();
  EXPECT_EQ(source.Width(), 356);
  EXPECT_EQ(source.Height(), 356);
  EXPECT_EQ(source.Pixels(113, 114), 136);
  EXPECT_EQ(source.Pixels(0, 0), clWhite);
  EXPECT_EQ(source.Pixels(355, 355), clWhite);
  EXPECT_EQ(source.Pixels(177, 114), SampleColour(SourceImage[127][63]));
  ExpectPictureShows(*Form1->GrayView, SourceImage);
  for (int y = 0; y < 356; ++y) {
    EXPECT_EQ(source.Pixels(50, y) != clWhite, y >= 103 && y <= 125) << "column 50, row " << y;
    EXPECT_EQ(source.Pixels(178, y), clWhite);
    EXPECT_EQ(source.Pixels(y, 178), clWhite);
  }
  EXPECT_FALSE(Form1->RecPic->HasBitmap());
}

TEST_F(MainWindow, ListsTheAnglesAndTheMenu) {
  Open();
  QStringList items;
  for (int n = 0; n < Form1->ComboBox1->count(); ++n) items << Form1->ComboBox1->itemText(n);
  EXPECT_EQ(items, QStringList({"15", "30", "45", "60", "75", "90", "105", "120", "135", "150",
                                "165", "180"}));
  EXPECT_EQ(Form1->MainMenu1->actions(), QList<QAction*>({Form1->AboutMenu, Form1->N1}));
  EXPECT_EQ(Form1->AboutMenu->text(), "О программе");
  EXPECT_EQ(Form1->N1->text(), "Выход");
  EXPECT_EQ(Form1->GroupBox1->title(), "Исходное изображение");
  EXPECT_EQ(Form1->GroupBox2->title(), "Реконструированное изображение");
  EXPECT_EQ(Form1->Label2->Caption(), "Координаты:");
  EXPECT_EQ(Form1->Label3->Caption(), "Значение:");
  EXPECT_EQ(Form1->Label1->Caption(), "Угол проекции:");
  EXPECT_EQ(Form1->Button1->text(), "Реконструировать");
  EXPECT_EQ(Form1->RadioButton1->text(), "6 проекций");
  EXPECT_EQ(Form1->RadioButton2->text(), "12 проекций");
}

TEST_F(MainWindow, ReadsOutCoordinatesAndSampleUnderThePointer) {
  OpenAsLaidOut();
  const auto sample = [](int i, int j) {
    return QString::number(SourceImage[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
  };
  struct Case {
    QPoint pointer;
    QString coordinates, value;
  } const cases[] = {
      {{113, 115}, "X = 0 Y = 0", "68"},
      {{113, 114}, "X = 0 Y = 1", sample(63, 64)},
      {{60, 100}, "X = -53 Y = 15", sample(10, 78)},
      {{177, 115}, "X = 64 Y = 0", sample(127, 63)},
      {{177, 114}, "", ""},
      {{178, 115}, "", ""},
      {{113, 51}, "X = 0 Y = 64", sample(63, 127)},
      {{113, 50}, "", ""},
      {{0, 0}, "", ""},
      // On the rim, with the cell just outside the grid: the value reads 0.
      {{49, 115}, "X = -64 Y = 0", "0"},
      {{113, 179}, "X = 0 Y = -64", "0"},
  };
  for (const Case& c : cases) {
    // Start from a position with other captions, so that each case shows its own.
    QTest::mouseMove(Form1->GrayView, QPoint(100, 100));
    QTest::mouseMove(Form1->GrayView, c.pointer);
    EXPECT_EQ(Form1->Label4->Caption(), c.coordinates) << c.pointer.x() << ", " << c.pointer.y();
    EXPECT_EQ(Form1->Label5->Caption(), c.value) << c.pointer.x() << ", " << c.pointer.y();
  }
}

TEST_F(MainWindow, ReadOutFollowsACapturedPointerAnywhere) {
  Open();
  // From elsewhere first: a move to where the pointer already is reports nothing.
  QTest::mouseMove(Form1->GrayView, QPoint(100, 100));
  QTest::mouseMove(Form1->GrayView, QPoint(113, 115));
  EXPECT_EQ(Form1->Label4->Caption(), "X = 0 Y = 0");
  QTest::mousePress(Form1->GrayView, Qt::LeftButton, {}, QPoint(113, 115));
  QTest::mouseMove(Form1->GrayView, QPoint(-200, 115));
  EXPECT_EQ(Form1->Label4->Caption(), "");
  QTest::mouseMove(Form1->GrayView, QPoint(49, 115));
  EXPECT_EQ(Form1->Label4->Caption(), "X = -64 Y = 0");
  QTest::mouseRelease(Form1->GrayView, Qt::LeftButton, {}, QPoint(49, 115));
  // Positions at the ends of the integer range compute without overflow.
  for (const QPoint& far : {QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MIN),
                            QPoint(INT_MIN, INT_MAX), QPoint(INT_MAX, INT_MAX)}) {
    Form1->ShowFun(Form1->GrayView, {}, far.x(), far.y());
    EXPECT_EQ(Form1->Label4->Caption(), "");
    EXPECT_EQ(Form1->Label5->Caption(), "");
  }
}

TEST_F(MainWindow, ReconstructsFromTheChosenProjections) {
  Open(TScreenMetrics{144, 19});
  QTest::mouseClick(Form1->RadioButton1, Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_EQ(ProjectionMode, 2);
  EXPECT_FALSE(Form1->RadioButton2->Checked());
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  // The six are the odd-numbered projections, at 15, 45, ..., 165 degrees: the picture is the
  // same when the even-numbered ones are replaced by anything else, here a flat projection.
  TProjectionTable oddOnly = Projections;
  for (int k = 2; k <= ProjectionCount; k += 2) oddOnly[k - 1].fill(5000.0);
  TSampleImage expected{};
  Reconstruct(oddOnly, 2, expected);
  EXPECT_EQ(RecImage, expected);
  // The first reconstruction makes the bitmap at the picture's size then: 811 x 491 outside, the
  // frame of the offscreen platform included, gives pictures of 352 x 313.
  EXPECT_EQ(QSize(Form1->RecPic->Canvas()->Width(), Form1->RecPic->Canvas()->Height()),
            QSize(352, 313));
  ExpectPictureShows(*Form1->RecPic, expected);

  // The mode changes nothing on the screen until the next reconstruction.
  QTest::mouseClick(Form1->RadioButton2, Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_EQ(ProjectionMode, 1);
  ExpectPictureShows(*Form1->RecPic, expected);
  Form1->Button1->setFocus();
  QTest::keyClick(Form1->Button1, Qt::Key_Space);
  Reconstruct(Projections, 1, expected);
  ExpectPictureShows(*Form1->RecPic, expected);
}

TEST_F(MainWindow, KeyboardStartsInTheAngleListAndVisitsButtonThenCheckedRadio) {
  Open();
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  EXPECT_EQ(QApplication::focusWidget(), Form1->ComboBox1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form1->Button1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form1->RadioButton2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Form1->ComboBox1);
}

// F10, the desktop's key for the menu bar, also without a screen reader: the first item
// highlighted with the focus on the bar; the arrows move along it, Escape gives the focus back.
TEST_F(MainWindow, F10HighlightsTheMenuBarsFirstItemAndEscapeOrF10LeavesIt) {
  Open();
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  const struct {
    Qt::Key Key;
    QWidget* Focus;
    QAction* Highlighted;
  } steps[] = {
      {Qt::Key_F10, Form1->MainMenu1, Form1->AboutMenu},
      {Qt::Key_Right, Form1->MainMenu1, Form1->N1},
      {Qt::Key_Right, Form1->MainMenu1, Form1->AboutMenu},
      {Qt::Key_Left, Form1->MainMenu1, Form1->N1},
      {Qt::Key_Escape, Form1->ComboBox1, nullptr},
      {Qt::Key_F10, Form1->MainMenu1, Form1->AboutMenu},
      {Qt::Key_F10, Form1->ComboBox1, nullptr},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(QKeySequence(s.Key).toString().toStdString());
    QTest::keyClick(QApplication::focusWidget(), s.Key);
    EXPECT_EQ(QApplication::focusWidget(), s.Focus);
    EXPECT_EQ(Form1->MainMenu1->activeAction(), s.Highlighted);
  }
}

// A tap of Alt does what F10 does, drawn the same: Qt's own keyboard mode of the bar, which the
// stock style does not draw; F10, Escape or Alt again leave it.
TEST_F(MainWindow, AltTapHighlightsTheMenuBarsFirstItemAsF10Does) {
  Open();
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
  const QImage byF10 = Form1->MainMenu1->grab().toImage();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_EQ(QApplication::focusWidget(), Form1->ComboBox1);
  const QImage idle = Form1->MainMenu1->grab().toImage();
  ASSERT_NE(byF10, idle);
  for (const Qt::Key leave : {Qt::Key_F10, Qt::Key_Escape, Qt::Key_Alt}) {
    SCOPED_TRACE(QKeySequence(leave).toString().toStdString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
    EXPECT_EQ(QApplication::focusWidget(), Form1->MainMenu1);
    EXPECT_EQ(Form1->MainMenu1->activeAction(), Form1->AboutMenu);
    EXPECT_EQ(Form1->MainMenu1->grab().toImage(), byF10);
    QTest::keyClick(QApplication::focusWidget(), leave);
    EXPECT_EQ(QApplication::focusWidget(), Form1->ComboBox1);
    EXPECT_EQ(Form1->MainMenu1->grab().toImage(), idle);
  }
}

TEST_F(MainWindow, ExitClosesTheWindowAndEndsTheProgram) {
  Open();
  Form1->N1->trigger();
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
