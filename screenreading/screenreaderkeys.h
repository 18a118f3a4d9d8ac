#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

// While a screen reader runs, every key the user presses goes to it first: it may take a key for
// itself (its own commands, such as "where am I"). Called for every event before Qt's own
// handling; returns true when it has held the key, to be delivered later unless the screen reader
// takes it. Holds nothing without a screen reader, or when the accessibility bus cannot be
// reached (Qt's own forwarding then does the work).
bool HoldKeyForScreenReader(QObject& receiver, QEvent& event);

// A Qt application that offers every key to a screen reader first (HoldKeyForScreenReader): Qt's
// own bridge waits only 100 ms for the screen reader's verdict on a key, then pairs late verdicts
// with the wrong keys, and a key the screen reader took for itself reaches the window too.
class ScreenReaderApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};
