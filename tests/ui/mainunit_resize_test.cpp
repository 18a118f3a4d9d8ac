#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <string>

#include "mainwindowfixture.h"

namespace {

// Where the resize rule and the anchors put the group boxes, the pictures and a control anchored
// to each corner that moves, for one outer size.
struct TRuleCase {
  const char* name;
  TScreenMetrics screen;
  QSize outer;
  QRect groupBox1, groupBox2, picture, label1, comboBox1, button1, radioButton2;
};

void ExpectLayout(const TRuleCase& c) {
  EXPECT_EQ(QSize(Form1->Width(), Form1->Height()), c.outer) << c.name;
  EXPECT_EQ(Form1->GroupBox1->geometry(), c.groupBox1) << c.name;
  EXPECT_EQ(Form1->GroupBox2->geometry(), c.groupBox2) << c.name;
  EXPECT_EQ(Form1->GrayView->geometry(), c.picture) << c.name;
  EXPECT_EQ(Form1->RecPic->geometry(), c.picture) << c.name;
  EXPECT_EQ(Form1->Label1->pos(), c.label1.topLeft()) << c.name;
  EXPECT_EQ(Form1->ComboBox1->geometry(), c.comboBox1) << c.name;
  EXPECT_EQ(Form1->Button1->geometry(), c.button1) << c.name;
  EXPECT_EQ(Form1->RadioButton2->geometry(), c.radioButton2) << c.name;
}

// Every control's place, by name.
std::map<std::string, QRect> Geometries() {
  std::map<std::string, QRect> places;
  for (const QWidget* w : Form1->findChildren<QWidget*>()) {
    if (!w->objectName().isEmpty()) places[w->objectName().toStdString()] = w->geometry();
  }
  return places;
}

bool WaitForState(Qt::WindowState state) {
  return QTest::qWaitFor([state] { return Form1->windowState() == state; });
}

TEST_F(MainWindow, FirstDisplayRunsTheResizeRuleWithTheOuterSize) {
  // 807 x 461 client area, a 26-pixel menu bar and the offscreen platform's 2-pixel frame.
  Open(TScreenMetrics{144, 19});
  ExpectLayout({"first display",
                {144, 19},
                {811, 491},
                {8, 8, 381, 398},
                {404, 8, 381, 398},
                {16, 22, 352, 313},
                {244, 341, 0, 0},
                {236, 365, 129, 28},
                {204, 349, 161, 41},
                {16, 365, 129, 25}});
  // The source bitmap keeps the size it was made at; the reconstruction has none yet.
  EXPECT_EQ(Form1->GrayView->Canvas()->Width(), 356);
  EXPECT_EQ(Form1->GrayView->Canvas()->Height(), 356);
  EXPECT_FALSE(Form1->RecPic->HasBitmap());
}

TEST_F(MainWindow, ResizeRuleByOuterSize) {
  // 818 x 534 reproduces the laid-out boxes and 356 x 356 pictures; 809 x 512 is the window with
  // openbox's frame at 144 dpi, 567 x 368 at 96 dpi, where the layout is scaled by 14/20 and the
  // controls keep their scaled distances from the boxes' edges.
  const TRuleCase cases[] = {
      {"818 x 534",
       {144, 19},
       {818, 534},
       {8, 8, 385, 441},
       {408, 8, 385, 441},
       {16, 22, 356, 356},
       {248, 384, 0, 0},
       {240, 408, 129, 28},
       {208, 392, 161, 41},
       {16, 408, 129, 25}},
      {"openbox at 144 dpi",
       {144, 19},
       {809, 512},
       {8, 8, 380, 419},
       {403, 8, 380, 419},
       {16, 22, 351, 334},
       {243, 362, 0, 0},
       {235, 386, 129, 28},
       {203, 370, 161, 41},
       {16, 386, 129, 25}},
      {"openbox at 96 dpi",
       {96, 14},
       {567, 368},
       {6, 6, 259, 275},
       {282, 6, 259, 275},
       {11, 15, 230, 190},
       {164, 236, 0, 0},
       {158, 253, 90, 19},
       {136, 241, 112, 29},
       {11, 253, 91, 17}},
  };
  // W/2 rounds down: one pixel wider than 818 x 534 gives the same layout.
  TRuleCase wider = cases[0];
  wider.name = "819 x 534";
  wider.outer.setWidth(819);
  for (const TRuleCase& c : {cases[0], wider, cases[1], cases[2]}) {
    Open(c.screen);
    SetOuterSize(c.outer.width(), c.outer.height());
    ExpectLayout(c);
    TearDown();
  }
}

TEST_F(MainWindow, MaximisingFollowsTheRuleAndRestoringGivesTheFirstDisplayAgain) {
  Open(TScreenMetrics{144, 19});
  const std::map<std::string, QRect> firstDisplay = Geometries();
  const QRect normal = Form1->geometry();

  // The tests' offscreen screen is 1280 x 1024.
  Form1->showMaximized();
  ASSERT_TRUE(WaitForState(Qt::WindowMaximized));
  QApplication::processEvents();
  ExpectLayout({"maximised",
                {144, 19},
                {1280, 1024},
                {8, 8, 616, 931},
                {639, 8, 616, 931},
                {16, 22, 587, 846},
                {479, 874, 0, 0},
                {471, 898, 129, 28},
                {439, 882, 161, 41},
                {16, 898, 129, 25}});
  EXPECT_EQ(Form1->GrayView->Canvas()->Width(), 356);
  EXPECT_EQ(Form1->GrayView->Canvas()->Height(), 356);

  // The first reconstruction while maximised makes a bitmap of the maximised picture's size.
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  Form1->showNormal();
  ASSERT_TRUE(WaitForState(Qt::WindowNoState));
  QApplication::processEvents();
  EXPECT_EQ(Form1->geometry(), normal);
  EXPECT_EQ(Geometries(), firstDisplay);
  EXPECT_EQ(QSize(Form1->RecPic->Canvas()->Width(), Form1->RecPic->Canvas()->Height()),
            QSize(587, 846));
}

}  // namespace
