#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "AboutUnit.h"
#include "mainwindowfixture.h"

// The main window of MainWindow, and the About window opened from its menu.
class AboutWindow : public MainWindow {
 protected:
  void TearDown() override {
    MainWindow::TearDown();
    AboutForm = nullptr;
  }

  // Chooses "О программе" in the menu bar with the mouse and, once the About window is shown
  // modally and active, runs whileOpen inside its modal display. Returns when the menu's handler
  // has ended. A window that whileOpen leaves open is reported and closed.
  static void ChooseAbout(const std::function<void()>& whileOpen) {
    bool ran = false;
    QTimer session;
    session.setSingleShot(true);
    QObject::connect(&session, &QTimer::timeout, [&] {
      ran = true;
      EXPECT_EQ(QApplication::activeModalWidget(), AboutForm);
      // The About window belongs to the main window, and Qt counts such a window active while
      // its owner is (QWindow::isActive): wait until it has the activation itself.
      if (QTest::qWaitFor([] { return QApplication::activeWindow() == AboutForm; })) {
        whileOpen();
      } else {
        ADD_FAILURE() << "the About window did not become active";
      }
      if (AboutForm->isVisible() && AboutForm->ModalResult() == mrNone) {
        ADD_FAILURE() << "the About window is still open";
        AboutForm->Close();
      }
    });
    session.start(0);
    ClickMenuItem(Form1->AboutMenu);
    EXPECT_TRUE(ran) << "no modal display of an About window";
  }

  // A mouse click on an item of the main window's menu bar, through the window system.
  static void ClickMenuItem(TMenuItem* item) {
    const QRect bounds = Form1->MainMenu1->actionGeometry(item);
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                      Form1->MainMenu1->mapTo(Form1, bounds.center()));
  }

  // A mouse click on the middle of a control of window, through the window system.
  static void ClickThroughWindow(QWidget* window, QWidget* control) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(window, control->rect().center()));
  }
};
