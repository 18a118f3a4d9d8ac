#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "keyboardtail.h"

namespace {

// A window of two buttons with two plain widgets appended to its keyboard order, as the pictures
// are appended for a screen reader.
class KeyboardTail : public ::testing::Test {
 protected:
  void SetUp() override {
    First = new QPushButton("first", &Window);
    First->setGeometry(0, 0, 60, 30);
    Last = new QPushButton("last", &Window);
    Last->setGeometry(0, 40, 60, 30);
    for (QWidget*& picture : Tail) {
      picture = new QWidget(&Window);
      picture->setGeometry(100, 0, 80, 80);
    }
    new TKeyboardTail(Window, {Last}, {Tail[0], Tail[1]}, *First);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  }

  QWidget Window;
  QPushButton* First = nullptr;
  QPushButton* Last = nullptr;
  QWidget* Tail[2] = {};
};

TEST_F(KeyboardTail, TabRunsThroughTheTailAndBackToTheFirstControl) {
  Last->setFocus();
  QTest::keyClick(Last, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Tail[0]);
  QTest::keyClick(Tail[0], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Tail[1]);
  QTest::keyClick(Tail[1], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), First);
  QTest::keyClick(First, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), Tail[1]);
}

// The tail takes the focus by those keys only: a click on it leaves the focus where it was, as
// a click on a picture does without a screen reader.
TEST_F(KeyboardTail, AClickOnTheTailLeavesTheFocusWhereItWas) {
  First->setFocus();
  QTest::mouseClick(Tail[0], Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(QApplication::focusWidget(), First);
}

}  // namespace
