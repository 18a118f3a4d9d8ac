/*
 * Drives the controls through a real top-level window and checks what they report, where they lie
 * and what they paint. A test creates its controls as children of the fixture's Window, attaches
 * handlers that append to Log or to a local list, and compares the record with the expected one
 * after simulated input. Tests that send input or move the focus call Show first, since focus
 * needs an active window; those about geometry or painted edges work on a window that is not
 * shown. The raw control pointers are never deleted by the tests, because Window owns its
 * children.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bevel.h"
#include "button.h"
#include "combobox.h"
#include "groupbox.h"
#include "image.h"
#include "label.h"
#include "panel.h"
#include "radiobutton.h"

namespace {

// A shown top-level window to put controls on.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    Window->resize(400, 300);
  }
  // The assertions return from this method only, so a test goes on even when the window was not
  // exposed or activated. The second wait matters for the keyboard tests: a widget gets the focus
  // only in the active window.
  void Show() {
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  std::unique_ptr<QWidget> Window;
  std::vector<std::string> Log;
};

// Changes made by the program stay silent, while a choice made with the keyboard is reported once
// the new index is already readable from the handler.
TEST_F(Controls, ComboBoxFiresOnChangeOnlyForTheUsersChoice) {
  auto* combo = new TComboBox(Window.get());
  combo->addItems({"15", "30", "45"});
  combo->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, combo);
    Log.push_back("change " + std::to_string(combo->ItemIndex()));
  };
  Show();
  combo->SetItemIndex(-1);
  combo->SetItemIndex(2);
  // Ends at 0 so that the Down keys below start from the first item and reach 1 and then 2.
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_TRUE(Log.empty());
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);  // already the last item: no change
  EXPECT_EQ(Log, (std::vector<std::string>{"change 1", "change 2"}));
}

TEST_F(Controls, RadioButtonClickComesAfterTheSiblingIsUnchecked) {
  auto* six = new TRadioButton(Window.get());
  auto* twelve = new TRadioButton(Window.get());
  six->setText("6 проекций");
  twelve->setText("12 проекций");
  six->setGeometry(10, 10, 150, 25);
  twelve->setGeometry(10, 40, 150, 25);
  twelve->SetChecked(true);
  // Each handler records the other button's state at the moment of the call, so "no" in the log
  // shows that the sibling had been unchecked before OnClick ran.
  six->OnClick = [&](TObject*) {
    Log.push_back(std::string("six, twelve checked: ") + (twelve->Checked() ? "yes" : "no"));
  };
  twelve->OnClick = [&](TObject*) {
    Log.push_back(std::string("twelve, six checked: ") + (six->Checked() ? "yes" : "no"));
  };
  Show();
  // Near the left end, where a radio button has its mark and text, and about half way down its
  // height of 25.
  QTest::mouseClick(six, Qt::LeftButton, {}, QPoint(20, 12));
  QTest::mouseClick(six, Qt::LeftButton, {}, QPoint(20, 12));  // already checked: nothing
  EXPECT_EQ(Log, (std::vector<std::string>{"six, twelve checked: no"}));
  EXPECT_TRUE(six->Checked());
  EXPECT_FALSE(twelve->Checked());
  // The arrow keys move the check within the group.
  QTest::keyClick(six, Qt::Key_Down);
  EXPECT_TRUE(twelve->Checked());
  // Stops here if the count is off, since back() of an empty log is undefined and an older entry
  // would say nothing about the key press.
  ASSERT_EQ(Log.size(), 2u);
  EXPECT_EQ(Log.back(), "twelve, six checked: no");
}

TEST_F(Controls, TabStopsAtTheCheckedRadioButtonOnlyAlsoWhenTheProgramChecksIt) {
  auto* before = new TButton(Window.get());
  auto* six = new TRadioButton(Window.get());
  auto* twelve = new TRadioButton(Window.get());
  auto* after = new TButton(Window.get());
  twelve->SetChecked(true);  // by the program, before any button of the group had the focus
  Show();
  // Puts the focus on one control, sends one Tab or Backtab and returns whatever control has the
  // focus afterwards.
  const auto tabFrom = [](QWidget* from, bool backwards) {
    from->setFocus();
    QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab);
    return QApplication::focusWidget();
  };
  // Going forward from the first button passes over six, which was created between it and twelve
  // but is not checked.
  EXPECT_EQ(tabFrom(before, false), twelve);
  EXPECT_EQ(tabFrom(twelve, false), after);
  EXPECT_EQ(tabFrom(after, true), twelve);
  // The focus is on twelve at this point, and the tab stop must still move to six. Backwards from
  // the last button, twelve is now the one passed over.
  six->SetChecked(true);
  EXPECT_EQ(tabFrom(before, false), six);
  EXPECT_EQ(tabFrom(six, false), after);
  EXPECT_EQ(tabFrom(after, true), six);
}

TEST_F(Controls, ButtonClicksByMouseSpaceAndEnter) {
  auto* button = new TButton(Window.get());
  button->setGeometry(10, 10, 160, 40);
  button->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, button);
    Log.push_back("click");
  };
  Show();
  QTest::mouseClick(button, Qt::LeftButton);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  QTest::keyClick(button, Qt::Key_Return);
  QTest::keyClick(button, Qt::Key_Enter);
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);    // as the keypad sends it
  QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);  // not a click
  // The mouse, Space, Return, Enter and the keypad's Enter make five; Return with Ctrl adds none.
  EXPECT_EQ(Log.size(), 5u);
}

TEST_F(Controls, LabelSizesItselfToItsTextKeepingItsCorner) {
  auto* label = new TLabel(Window.get());
  label->SetBounds(128, 384, 4, 20);
  // Measured with the label's own font, so the expected size holds whatever font the machine
  // provides.
  const QFontMetrics metrics(label->font());
  label->SetCaption("X = -53 Y = 15");
  EXPECT_EQ(label->geometry(),
            QRect(128, 384, metrics.horizontalAdvance("X = -53 Y = 15"), metrics.height()));
  label->SetCaption("");
  // An empty caption is measured as one space, so the label keeps a width and a full line's
  // height.
  EXPECT_EQ(label->geometry(), QRect(128, 384, metrics.horizontalAdvance(" "), metrics.height()));
}

// An edge that is anchored keeps its distance to the same edge of the parent. With only the far
// edge anchored the control moves, as 240 + 100 = 340; with both anchored it stretches, as 50 +
// 100 = 150 wide and 20 + 50 = 70 high.
TEST_F(Controls, AnchoredControlsFollowTheirParentsEdges) {
  auto* box = new TGroupBox(Window.get());
  box->SetBounds(8, 8, 385, 441);
  struct Case {
    const char* anchors;
    QRect before, after;  // after the box grows by 100 x 50
  } const cases[] = {
      {"akLeft,akTop", {16, 22, 356, 356}, {16, 22, 356, 356}},
      {"akLeft,akBottom", {16, 384, 99, 20}, {16, 434, 99, 20}},
      {"akRight,akBottom", {240, 408, 129, 28}, {340, 458, 129, 28}},
      {"akTop,akRight", {200, 10, 50, 20}, {300, 10, 50, 20}},
      {"akLeft,akTop,akRight,akBottom", {10, 10, 50, 20}, {10, 10, 150, 70}},
  };
  std::vector<TLabel*> controls;
  for (const Case& c : cases) {
    auto* control = new TLabel(box);
    control->SetBounds(c.before.x(), c.before.y(), c.before.width(), c.before.height());
    control->SetAnchors(ParseAnchors(c.anchors));
    controls.push_back(control);
  }
  // Width and height change in two steps, so each control is laid out twice and must end where one
  // combined step would put it.
  box->SetWidth(485);
  box->SetHeight(491);
  for (std::size_t n = 0; n < controls.size(); ++n) {
    EXPECT_EQ(controls[n]->geometry(), cases[n].after) << cases[n].anchors;
  }
  // A control moved by the program keeps its new distance to the edges from then on.
  controls[2]->SetLeft(300);
  // At left 300 and 129 wide in a box of 485, the distance to the right edge is 56; in a box of
  // 385 that gives 385 - 56 - 129 = 200.
  box->SetWidth(385);
  EXPECT_EQ(controls[2]->Left(), 200);
  EXPECT_THROW(ParseAnchors("akLeft,akMiddle"), std::runtime_error);
}

TEST_F(Controls, PictureHasNoBitmapUntilFirstDrawnAndKeepsItsSize) {
  auto* picture = new TImage(Window.get());
  picture->SetBounds(20, 30, 40, 30);
  EXPECT_FALSE(picture->HasBitmap());
  Show();
  // The first call creates the bitmap, white and as large as the picture is at that moment. Later
  // bounds change neither its size nor the canvas returned.
  TCanvas* canvas = picture->Canvas();
  EXPECT_EQ(canvas->Width(), 40);
  EXPECT_EQ(canvas->Height(), 30);
  EXPECT_EQ(canvas->Pixels(39, 29), clWhite);
  picture->SetBounds(20, 30, 60, 50);
  EXPECT_EQ(picture->Canvas(), canvas);
  EXPECT_EQ(canvas->Width(), 40);

  // Repainted once control returns to the event loop: unscaled at the top-left, background beyond.
  canvas->SetPixels(0, 0, clRed);
  // The low byte of a colour number is red, so 136 must show as the red value 136 in the grabbed
  // image.
  canvas->SetPixels(39, 29, 136);
  QTest::qWait(50);
  const QImage shown = picture->grab().toImage();
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(39, 29), qRgb(136, 0, 0));
  EXPECT_EQ(shown.pixel(20, 20), qRgb(255, 255, 255));
  // Inside the picture's 60 x 50 but beyond the bitmap's 40 x 30, so the window's background
  // shows.
  EXPECT_EQ(shown.pixel(50, 40), Window->palette().color(QPalette::Window).rgb());
}

TEST_F(Controls, PictureReportsPointerMovesIncludingCapturedOnesOutside) {
  auto* picture = new TImage(Window.get());
  picture->SetBounds(20, 30, 100, 100);
  std::vector<QPoint> moves;
  picture->OnMouseMove = [&](TObject* sender, TShiftState, int x, int y) {
    EXPECT_EQ(sender, picture);
    moves.emplace_back(x, y);
  };
  Show();
  QTest::mouseMove(picture, QPoint(5, 7));
  QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(50, 50));
  // The left button is held, so the move is reported although it lies outside. Coordinates stay
  // relative to the picture and may be negative or larger than its size.
  QTest::mouseMove(picture, QPoint(-15, 250));
  QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(-15, 250));
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), QPoint(5, 7));
  EXPECT_EQ(moves.back(), QPoint(-15, 250));
}

TEST_F(Controls, OnlyTheLeftButtonCapturesThePointer) {
  auto* picture = new TImage(Window.get());
  picture->SetBounds(20, 30, 100, 100);
  std::vector<QPoint> moves;
  picture->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.emplace_back(x, y); };
  Show();
  // Held after a press on the picture, the right and middle buttons report the moves over the
  // picture and none beyond it.
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    moves.clear();
    QTest::mousePress(picture, button, {}, QPoint(50, 50));
    QTest::mouseMove(picture, QPoint(60, 61));
    QTest::mouseMove(picture, QPoint(150, 61));
    QTest::mouseMove(picture, QPoint(-1, 40));
    QTest::mouseMove(picture, QPoint(99, 99));
    QTest::mouseRelease(picture, button, {}, QPoint(99, 99));
    // A picture 100 wide covers 0 to 99: 150 and -1 are outside and dropped, while 99 is the last
    // point reported.
    EXPECT_EQ(moves, (std::vector<QPoint>{{60, 61}, {99, 99}})) << button;
  }
  // The capture ends with the left button's release.
  moves.clear();
  QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseMove(picture, QPoint(100, 40));
  QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(100, 40));
  // Sent straight to the picture, without the window choosing the receiver by position. With no
  // button held and the point outside, it must not be reported, so only the captured move to 100,
  // 40 remains.
  QMouseEvent hover(QEvent::MouseMove, QPointF(120, 40), picture->mapToGlobal(QPointF(120, 40)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &hover);
  EXPECT_EQ(moves, std::vector<QPoint>{QPoint(100, 40)});
}

TEST_F(Controls, BevelsInAResizedPanelFollowTheirAnchors) {
  // The About window's panel and separator, and a second separator anchored at the other edges.
  auto* panel = new TPanel(Window.get());
  panel->SetBounds(8, 8, 409, 209);
  auto* kept = new TBevel(panel);
  kept->SetBounds(16, 88, 377, 9);
  auto* following = new TBevel(panel);
  following->SetBounds(16, 180, 377, 9);
  following->SetAnchors(ParseAnchors("akRight,akBottom"));
  // 40 wider and 30 higher: the right and bottom distances, 16 and 20, are kept.
  panel->SetBounds(8, 8, 449, 239);
  EXPECT_EQ(kept->geometry(), QRect(16, 88, 377, 9));
  // Left is 449 - 16 - 377 = 56 and top is 239 - 20 - 9 = 210. The other bevel, with no anchors
  // set, stays put.
  EXPECT_EQ(following->geometry(), QRect(56, 210, 377, 9));
  // Smaller than laid out: the anchored bevel moves past the left edge, keeping its distances.
  panel->SetBounds(8, 8, 300, 100);
  EXPECT_EQ(kept->geometry(), QRect(16, 88, 377, 9));
  // 300 - 16 - 377 = -93 and 100 - 20 - 9 = 71: the size is never reduced to fit.
  EXPECT_EQ(following->geometry(), QRect(-93, 71, 377, 9));
}

TEST_F(Controls, PanelIsRaisedAndBevelLoweredByOnePixelEdges) {
  // Raised: highlight along the top and left edges, shadow along the bottom and right; lowered
  // the other way round. The corners where the two edges meet take the bottom-right colour, and
  // inside the edges neither colour shows.
  auto* panel = new TPanel(Window.get());
  panel->SetBounds(8, 8, 60, 40);
  auto* bevel = new TBevel(Window.get());
  bevel->SetBounds(8, 60, 60, 9);
  const QPalette palette = Window->palette();
  const QRgb light = palette.light().color().rgb();
  const QRgb dark = palette.dark().color().rgb();
  struct Case {
    const char* name;
    QFrame* frame;
    QRgb topLeft, bottomRight;
  } const cases[] = {{"panel", panel, light, dark}, {"bevel", bevel, dark, light}};
  for (const Case& c : cases) {
    const QImage image = c.frame->grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // Gives the colour due at an edge pixel, or nothing for one inside. In an image of 60 x 40 the
    // corners 59, 0 and 0, 39 fail the first condition and so fall to the bottom-right colour.
    const auto edgeAt = [&](int x, int y) -> std::optional<QRgb> {
      if ((y == 0 && x < right) || (x == 0 && y < bottom)) return c.topLeft;
      if (y == bottom || x == right) return c.bottomRight;
      return std::nullopt;
    };
    int wrong = 0;
    for (int y = 0; y <= bottom; ++y) {
      for (int x = 0; x <= right; ++x) {
        const QRgb pixel = image.pixel(x, y);
        const std::optional<QRgb> edge = edgeAt(x, y);
        const bool expected = edge ? pixel == *edge : pixel != light && pixel != dark;
        // Counts every mismatch but names only the first three, so that a frame painted wrongly
        // all round does not flood the output.
        if (!expected && ++wrong <= 3) ADD_FAILURE() << c.name << " pixel " << x << ", " << y;
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

}  // namespace
