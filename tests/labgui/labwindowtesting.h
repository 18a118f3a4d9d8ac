#pragma once
// Helpers of the window's tests: a fresh window on a small grid, waiting for its work, answering
// the message box it opens, and going back to Russian after a test in another language.
#include "labwindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <memory>

// Runs events until the window's work (pictures and steps) is done and shown.
inline void Settle(LabWindow& window) {
  for (int round = 0; round < 3000; ++round) {
    window.computer().wait();
    QCoreApplication::processEvents();
    if (!window.computer().busy() && !window.steps().busy()) break;
    QThread::msleep(5);
  }
  QCoreApplication::processEvents();
}

// A window on the Shepp–Logan head at N = 64, its work done.
inline std::unique_ptr<LabWindow> FreshWindow(int size = 64) {
  QSettings().clear();
  auto window = std::make_unique<LabWindow>();
  window->setScene(LabObject::SheppLogan, size);
  Settle(*window);
  return window;
}

// Closes the next message box that opens and keeps its text in `*text`.
inline void AnswerNextMessageBox(QString* text) {
  QTimer::singleShot(0, [text] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        *text = box->text();
        box->accept();
        return;
      }
    }
    AnswerNextMessageBox(text);
  });
}

// Removes what InstallTranslations installed, so that other tests see the Russian texts.
inline void RemoveTranslations() {
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}
