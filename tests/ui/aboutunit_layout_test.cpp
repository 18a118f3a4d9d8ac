/*
 * Checks how the About window is laid out at several screen metrics: the places and fonts of its
 * controls, its texts and its frame. Each test opens the main window, chooses the menu item and
 * does its checks in a lambda that runs inside the window's modal display. The lambda has to close
 * the window itself, since ChooseAbout reports one left open as a failure. EXPECT goes on after a
 * failure, so the closing is still reached.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "AboutUnit.h"
#include "aboutwindowfixture.h"
#include "layoutexpectation.h"

namespace {

// The scaled numbers of the next test derive from these bounds. A label's width here is only an
// upper limit for its text, and its height is not compared.
TEST_F(AboutWindow, IsLaidOutUnscaledAtTheDesignResolution) {
  Open(TScreenMetrics{144, 19});
  ChooseAbout([] {
    EXPECT_EQ(AboutForm->windowTitle(), "О программе");
    ExpectLayout(*AboutForm, {521, 285}, {425, 280}, 16,
                 {
                     {"Button1", {128, 232, 177, 41}},
                     {"Panel1", {8, 8, 409, 209}},
                     {"Label1", {32, 24, 342, 29}, "akLeft,akTop", 24},
                     {"Label2", {40, 56, 320, 29}, "akLeft,akTop", 24},
                     {"Bevel1", {16, 88, 377, 9}},
                     {"Label3", {40, 104, 261, 24}, "akLeft,akTop", 20},
                     {"Label4", {152, 128, 252, 24}, "akLeft,akTop", 20},
                     {"Label5", {16, 168, 266, 24}, "akLeft,akTop", 20},
                 });
    AboutForm->Close();
  });
}

TEST_F(AboutWindow, IsScaledByTheMeasuredTextHeightAt96Dpi) {
  // At 96 dpi the window font is 11 pixels high; "0" measuring 13 pixels scales by 13/20, the
  // labels' own fonts included (24 to 16, 20 to 13).
  Open(TScreenMetrics{96, 13});
  // The button shows the rounding: its top edge 232 gives 150.8, so 151, and its bottom edge 273
  // gives 177.45, so 177. That leaves a height of 26, although 41 scaled by itself is 26.65.
  ChooseAbout([] {
    // The position is never scaled.
    ExpectLayout(*AboutForm, {521, 285}, {276, 182}, 11,
                 {
                     {"Button1", {83, 151, 115, 26}},
                     {"Panel1", {5, 5, 266, 136}},
                     {"Label1", {21, 16, 223, 19}, "akLeft,akTop", 16},
                     {"Label2", {26, 36, 208, 19}, "akLeft,akTop", 16},
                     {"Bevel1", {10, 57, 245, 6}},
                     {"Label3", {26, 68, 170, 16}, "akLeft,akTop", 13},
                     {"Label4", {99, 83, 164, 16}, "akLeft,akTop", 13},
                     {"Label5", {10, 109, 173, 16}, "akLeft,akTop", 13},
                 });
    AboutForm->Close();
  });
}

TEST_F(AboutWindow, TextsStayInsideThePanelAtTheScreensOwnTextHeight) {
  for (int ppi : {96, 120, 144, 192}) {
    Open(TScreenMetrics{ppi, 0});
    ChooseAbout([ppi] {
      for (TLabel* label : {AboutForm->Label1, AboutForm->Label2, AboutForm->Label3,
                            AboutForm->Label4, AboutForm->Label5}) {
        // A label's geometry is relative to its parent, so this comparison holds only while the
        // labels are children of the panel.
        EXPECT_TRUE(AboutForm->Panel1->contentsRect().contains(label->geometry()))
            << ppi << " dpi: " << label->objectName().toStdString();
      }
      const QRect button = AboutForm->Button1->geometry();
      EXPECT_GE(button.width(),
                QFontMetrics(AboutForm->Button1->font()).horizontalAdvance("Закрыть"));
      EXPECT_TRUE(AboutForm->centralWidget()->rect().contains(button)) << ppi << " dpi";
      AboutForm->Close();
    });
    // Ends this pass's windows before the next Open. After the last pass gtest calls TearDown once
    // more, so it must bear running twice in a row.
    TearDown();
  }
}

TEST_F(AboutWindow, ShowsTheTitleAndThreeCreditLines) {
  Open();
  ChooseAbout([] {
    EXPECT_EQ(AboutForm->Label1->Caption(), "Реконструкция изображений");
    EXPECT_EQ(AboutForm->Label2->Caption(), "конволюционным методом");
    for (TLabel* credit : {AboutForm->Label3, AboutForm->Label4, AboutForm->Label5})
      EXPECT_FALSE(credit->Caption().isEmpty()) << credit->objectName().toStdString();
    EXPECT_EQ(AboutForm->Button1->text(), "Закрыть");
    // Decoration: a raised panel and a lowered box, one pixel wide.
    EXPECT_EQ(AboutForm->Panel1->frameShadow(), QFrame::Raised);
    EXPECT_EQ(AboutForm->Panel1->lineWidth(), 1);
    EXPECT_EQ(AboutForm->Bevel1->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(AboutForm->Bevel1->lineWidth(), 1);
    AboutForm->Close();
  });
}

TEST_F(AboutWindow, HasADialogFrameWithOnlyTheCloseBox) {
  Open();
  ChooseAbout([] {
    const Qt::WindowFlags flags = AboutForm->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(AboutForm->minimumSize(), AboutForm->maximumSize());  // not resizable
    AboutForm->Close();
  });
}

}  // namespace
