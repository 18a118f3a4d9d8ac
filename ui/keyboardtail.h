#pragma once

#include <QList>
#include <QObject>
#include <QWidget>

// Controls appended to a window's keyboard order without changing the order before them: Tab on
// one of the window's last controls moves to the first of the tail, Tab on the tail's last one to
// the window's first control, and Shift+Tab back the same way. The tail's controls take the
// focus by the keyboard only this way (Qt's own order skips them).
class TKeyboardTail : public QObject {
 public:
  TKeyboardTail(QWidget& window, QList<QWidget*> last, QList<QWidget*> tail, QWidget& first);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& FWindow;
  QList<QWidget*> FLast;
  QList<QWidget*> FTail;
  QWidget& FFirst;
};
