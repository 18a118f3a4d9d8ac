#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "mainwindowfixture.h"

namespace {

// The distances of a control's right and bottom edges from its parent's.
QPoint Gaps(const QWidget& w) {
  return {w.parentWidget()->width() - w.geometry().right() - 1,
          w.parentWidget()->height() - w.geometry().bottom() - 1};
}

void ExpectRuleFor(int W, int H) {
  EXPECT_EQ(Form1->GroupBox1->geometry(), QRect(8, 8, W / 2 - 24, H - 93));
  EXPECT_EQ(Form1->GroupBox2->geometry(), QRect(W / 2 - 1, 8, W / 2 - 24, H - 93));
  EXPECT_EQ(Form1->GrayView->geometry(), QRect(16, 22, W / 2 - 24 - 29, H - 93 - 85));
  EXPECT_EQ(Form1->RecPic->geometry(), QRect(16, 22, W / 2 - 24 - 29, H - 93 - 85));
}

bool WaitForState(Qt::WindowState state) {
  return QTest::qWaitFor([state] { return Form1->windowState() == state; });
}

TEST_F(MainWindow, ResizeRuleReproducesTheLayoutAtAnOuterSizeOf818By534) {
  Open(TScreenMetrics{144, 19});
  for (const QSize outer : {QSize(818, 534), QSize(819, 534)}) {
    SetOuterSize(outer.width(), outer.height());
    ASSERT_EQ(QSize(Form1->Width(), Form1->Height()), outer);
    EXPECT_EQ(Form1->GroupBox1->geometry(), QRect(8, 8, 385, 441));
    EXPECT_EQ(Form1->GroupBox2->geometry(), QRect(408, 8, 385, 441));
    EXPECT_EQ(Form1->GrayView->size(), QSize(356, 356));
    EXPECT_EQ(Form1->RecPic->size(), QSize(356, 356));
    EXPECT_EQ(Form1->ComboBox1->geometry(), QRect(240, 408, 129, 28));
    EXPECT_EQ(Form1->Button1->geometry(), QRect(208, 392, 161, 41));
    EXPECT_EQ(Form1->RadioButton2->geometry(), QRect(16, 408, 129, 25));
  }
}

TEST_F(MainWindow, MaximisingGrowsBoxesAndPicturesButNotTheSourceBitmap) {
  Open(TScreenMetrics{144, 19});
  const QWidget* anchored[] = {Form1->Label2,  Form1->Label3,       Form1->Label4,
                               Form1->Label5,  Form1->Label1,       Form1->ComboBox1,
                               Form1->Button1, Form1->RadioButton1, Form1->RadioButton2};
  std::vector<QPoint> gaps;
  for (const QWidget* w : anchored) gaps.push_back(Gaps(*w));
  const QPoint labelCorner = Form1->Label2->pos();
  const QRect normal = Form1->geometry();

  Form1->showMaximized();
  ASSERT_TRUE(WaitForState(Qt::WindowMaximized));
  QApplication::processEvents();
  ASSERT_NE(Form1->geometry(), normal);
  ExpectRuleFor(Form1->Width(), Form1->Height());
  EXPECT_EQ(Form1->GrayView->Canvas()->Width(), 356);
  EXPECT_EQ(Form1->GrayView->Canvas()->Height(), 356);
  // Controls anchored to the right or bottom keep their distances; the others stay put.
  for (std::size_t n = 0; n < gaps.size(); ++n) {
    const TAnchors a = AsControl(const_cast<QWidget*>(anchored[n]))->Anchors();
    const std::string name = anchored[n]->objectName().toStdString();
    if (a.Bottom) {
      EXPECT_EQ(Gaps(*anchored[n]).y(), gaps[n].y()) << name;
    }
    if (a.Right) {
      EXPECT_EQ(Gaps(*anchored[n]).x(), gaps[n].x()) << name;
    }
  }
  EXPECT_EQ(Form1->Label2->x(), labelCorner.x());

  // The first reconstruction while maximised makes a bitmap of the maximised picture's size.
  const QSize maximisedPicture = Form1->RecPic->size();
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  Form1->showNormal();
  ASSERT_TRUE(WaitForState(Qt::WindowNoState));
  QApplication::processEvents();
  EXPECT_EQ(Form1->geometry(), normal);
  ExpectRuleFor(Form1->Width(), Form1->Height());
  EXPECT_EQ(QSize(Form1->RecPic->Canvas()->Width(), Form1->RecPic->Canvas()->Height()),
            maximisedPicture);
}

}  // namespace
