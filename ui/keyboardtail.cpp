#include "keyboardtail.h"

#include <QApplication>
#include <QKeyEvent>

TKeyboardTail::TKeyboardTail(QWidget& window, QList<QWidget*> last, QList<QWidget*> tail,
                             QWidget& first)
    : QObject(&window),
      FWindow(window),
      FLast(std::move(last)),
      FTail(std::move(tail)),
      FFirst(first) {
  // Neither a click nor Qt's own order gives them the focus: only the keys handled below.
  for (QWidget* control : FTail) control->setFocusPolicy(Qt::NoFocus);
  // Tab is taken by the focused control's own event handling before any key handler: it is
  // watched on its way to the window's controls.
  qApp->installEventFilter(this);
}

bool TKeyboardTail::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
  const bool backward = key->key() == Qt::Key_Backtab ||
                        (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
  if (!forward && !backward) return false;
  auto* focus = static_cast<QWidget*>(watched);
  if (focus != QApplication::focusWidget() || focus->window() != &FWindow) return false;
  QWidget* next = nullptr;
  const auto at = FTail.indexOf(focus);
  if (forward) {
    if (FLast.contains(focus))
      next = FTail.first();
    else if (at >= 0)
      next = at + 1 < FTail.size() ? FTail[at + 1] : &FFirst;
  } else {
    if (focus == &FFirst)
      next = FTail.last();
    else if (at == 0) {
      for (QWidget* control : FLast) {
        if (control->isVisible() && control->isEnabled() && !next) next = control;
        // The checked one of a radio group holds its group's place in the order.
        if (control->property("checked").toBool()) next = control;
      }
    } else if (at > 0)
      next = FTail[at - 1];
  }
  if (!next) return false;
  next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}
