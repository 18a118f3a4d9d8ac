/*
 * Checks how the About window behaves: how it opens and closes, that it blocks the main window
 * while open, and that it leaves that window unchanged. ChooseAbout runs each lambda inside the
 * modal display and returns once the menu's handler has ended. AboutForm then still points to the
 * closed, hidden window, which is why tests may ask it for its result afterwards. Effects on the
 * main window are found by comparing snapshots taken before and after.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>

#include "AboutUnit.h"
#include "aboutwindowfixture.h"
#include "modelstate.h"

namespace {

// What the user sees of the main window and what its commands have set.
struct TMainWindowState {
  // Reconstruction stays a null image while there is no bitmap, and two null images compare equal.
  QImage Source, Reconstruction;
  int ItemIndex = -1;
  int Mode = 0;
  bool SixChecked = false, TwelveChecked = false;
  QString Coordinates, Value;
  friend bool operator==(const TMainWindowState&, const TMainWindowState&) = default;
};

TMainWindowState MainWindowState() {
  TMainWindowState state;
  // copy() takes the pixels themselves, so later drawing on the canvas cannot change a snapshot
  // already taken.
  state.Source = Form1->GrayView->Canvas()->View().copy();
  if (Form1->RecPic->HasBitmap()) state.Reconstruction = Form1->RecPic->Canvas()->View().copy();
  state.ItemIndex = Form1->ComboBox1->ItemIndex();
  // The mode is a global apart from the radio buttons, so a change that the buttons do not show is
  // noticed too.
  state.Mode = ProjectionMode;
  state.SixChecked = Form1->RadioButton1->Checked();
  state.TwelveChecked = Form1->RadioButton2->Checked();
  state.Coordinates = Form1->Label4->Caption();
  state.Value = Form1->Label5->Caption();
  return state;
}

// A window system's close request, as the title bar's close box sends it.
void PressCloseBox(QWidget* window) {
  QCloseEvent request;
  QApplication::sendEvent(window->windowHandle(), &request);
}

// Key presses reach the window through the window system, to whichever control has the focus.
void PressKey(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

TEST_F(AboutWindow, OpensFromTheMenuWithTheFocusOnItsButton) {
  Open();
  ChooseAbout([] {
    ASSERT_NE(AboutForm, nullptr);
    EXPECT_TRUE(AboutForm->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), AboutForm);
    EXPECT_EQ(QApplication::focusWidget(), AboutForm->Button1);
    EXPECT_NE(Application->MainForm(), AboutForm);
    // It belongs to the main window: window managers keep it above it.
    EXPECT_EQ(AboutForm->windowHandle()->transientParent(), Form1->windowHandle());
    AboutForm->Close();
  });
  EXPECT_FALSE(AboutForm->isVisible());
  EXPECT_EQ(AboutForm->ModalResult(), mrCancel);
  // Activation comes back through the event loop, so it is waited for, not read at once.
  EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
}

TEST_F(AboutWindow, ClosesByItsButtonByEnterAndSpaceAndByTheCloseBox) {
  Open();
  struct Case {
    const char* how;
    std::function<void()> close;
  } const cases[] = {
      {"click on the button", [] { ClickThroughWindow(AboutForm, AboutForm->Button1); }},
      {"Return", [] { PressKey(AboutForm, Qt::Key_Return); }},
      {"Enter on the keypad",
       [] { QTest::keyClick(AboutForm->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier); }},
      {"Space", [] { PressKey(AboutForm, Qt::Key_Space); }},
      {"close box", [] { PressCloseBox(AboutForm); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ChooseAbout([&c] {
      // The modal display is still running when close() returns: the result can be read here, but
      // the checks on the main window have to wait until ChooseAbout is done.
      c.close();
      EXPECT_EQ(AboutForm->ModalResult(), mrCancel);
    });
    EXPECT_FALSE(AboutForm->isVisible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
  }
}

TEST_F(AboutWindow, EscapeDoesNotCloseIt) {
  Open();
  ChooseAbout([] {
    PressKey(AboutForm, Qt::Key_Escape);
    // Lets a close that the key might have queued take effect before the window is found still
    // open.
    QApplication::processEvents();
    EXPECT_TRUE(AboutForm->isVisible());
    EXPECT_EQ(AboutForm->ModalResult(), mrNone);
    EXPECT_EQ(QApplication::activeModalWidget(), AboutForm);
    // Escape has left the window open, so the test must close it in another way.
    AboutForm->Button1->click();
  });
}

TEST_F(AboutWindow, WhileOpenTheMainWindowTakesNoInput) {
  Open();
  const TMainWindowState before = MainWindowState();
  EXPECT_FALSE(Form1->RecPic->HasBitmap());
  TAboutForm* shown = nullptr;
  ChooseAbout([&] {
    shown = AboutForm;
    ClickThroughWindow(Form1, Form1->Button1);       // Reconstruct
    ClickThroughWindow(Form1, Form1->RadioButton1);  // 6 projections
    ClickThroughWindow(Form1, Form1->ComboBox1);
    PressKey(Form1, Qt::Key_Down);
    ClickMenuItem(Form1->AboutMenu);  // no second About window
    ClickMenuItem(Form1->N1);         // Exit
    QApplication::processEvents();
    // A second About window would have replaced the pointer, even if it were closed again by now.
    EXPECT_EQ(AboutForm, shown);
    EXPECT_EQ(QApplication::activeModalWidget(), AboutForm);
    EXPECT_EQ(AboutForm->ModalResult(), mrNone);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(Form1->RecPic->HasBitmap());
    EXPECT_TRUE(MainWindowState() == before);
    AboutForm->Button1->click();
  });
  // Closed, it gives the input back.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  // The same click as during the modal display now works, which shows that it was aimed at the
  // right place and was held back only by the open window.
  ClickThroughWindow(Form1, Form1->Button1);
  EXPECT_TRUE(Form1->RecPic->HasBitmap());
}

TEST_F(AboutWindow, ClosingItLeavesTheMainWindowAsItWas) {
  Open();
  // Some of everything: an overlay, six projections, a reconstruction and a read-out.
  Form1->ComboBox1->setFocus();
  // Home selects item 0 and the two Down keys lead to item 2, the index asserted below.
  QTest::keyClick(Form1->ComboBox1, Qt::Key_Home);
  QTest::keyClick(Form1->ComboBox1, Qt::Key_Down);
  QTest::keyClick(Form1->ComboBox1, Qt::Key_Down);
  ClickThroughWindow(Form1, Form1->RadioButton1);
  // This click also leaves the focus on Button1, where it is expected again after each closing.
  ClickThroughWindow(Form1, Form1->Button1);
  // From another position first: a move to where the pointer already is reports nothing.
  QTest::mouseMove(Form1->GrayView, QPoint(100, 100));
  QTest::mouseMove(Form1->GrayView, QPoint(113, 115));
  const TMainWindowState before = MainWindowState();
  // These assertions make sure the setup took effect; with the main window still in its opening
  // state, the comparison below would prove little.
  ASSERT_EQ(before.ItemIndex, 2);
  ASSERT_EQ(before.Mode, 2);
  ASSERT_FALSE(before.Reconstruction.isNull());
  ASSERT_EQ(before.Coordinates, "X = 0 Y = 0");

  for (const auto& close : {std::function<void()>([] { AboutForm->Button1->click(); }),
                            std::function<void()>([] { PressCloseBox(AboutForm); })}) {
    ChooseAbout(close);
    EXPECT_TRUE(MainWindowState() == before);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Button1);
  }
}

TEST_F(AboutWindow, IsANewWindowInItsLaidOutStateEachTime) {
  Open();
  // A QPointer becomes null when its object is destroyed, so it tells a window that is only hidden
  // from one that is freed.
  QPointer<TAboutForm> first;
  ChooseAbout([&first] {
    first = AboutForm;
    // Leave marks on this window that a reused one would still show.
    AboutForm->move(40, 40);
    AboutForm->Label1->SetCaption("changed");
    AboutForm->Button1->click();
  });
  ASSERT_FALSE(first.isNull());
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(AboutForm, first.data());  // the window created last

  // The menu's handler creates the new window before this lambda runs, so the first one must be
  // gone by now.
  ChooseAbout([&first] {
    EXPECT_TRUE(first.isNull()) << "the closed window is freed when the next one is created";
    EXPECT_EQ(AboutForm->pos(), QPoint(521, 285));
    EXPECT_EQ(AboutForm->Label1->Caption(), "Реконструкция изображений");
    EXPECT_EQ(QApplication::focusWidget(), AboutForm->Button1);
    AboutForm->Close();
  });
  EXPECT_NE(AboutForm, nullptr);
}

}  // namespace
