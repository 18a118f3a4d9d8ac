#include "menukeys.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

namespace {

// The menu bar's keyboard use: Qt enters its own keyboard mode only on a tap of Alt, not on F10,
// so the bar's keys are watched here.
class TMenuBarKeys : public QObject {
 public:
  explicit TMenuBarKeys(QMenuBar& bar) : QObject(&bar), FBar(bar) {
    bar.installEventFilter(this);
    // However the bar gets the focus (F10, or Qt's own keyboard mode on a tap of Alt, which
    // the stock style does not draw), its first item is highlighted, and leaving the bar gives
    // the focus back to the control that had it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (now != &FBar || old == &FBar) return;
      FPrevious = old;
      HighlightFirst();
    });
  }

  void Select() {
    // F10 again leaves the bar: the window's shortcut takes the key before the bar's own keys.
    if (FBar.hasFocus()) {
      Leave();
      return;
    }
    if (FirstItem()) FBar.setFocus(Qt::MenuBarFocusReason);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &FBar) return false;
    if (event->type() == QEvent::FocusOut) {
      FBar.setActiveAction(nullptr);
      return false;
    }
    if (event->type() != QEvent::KeyPress || !FBar.hasFocus() || FLeaving) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    QAction* current = FBar.activeAction();
    if (key == Qt::Key_Escape) {
      Leave();
      return true;
    }
    if (current && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
      Leave();
      current->trigger();
      return true;
    }
    if (current && (key == Qt::Key_Left || key == Qt::Key_Right)) {
      const QList<QAction*> actions = FBar.actions();
      const auto count = actions.size();
      const auto step = key == Qt::Key_Right ? 1 : count - 1;
      auto index = actions.indexOf(current);
      for (qsizetype n = 0; n < count; ++n) {
        index = (index + step) % count;
        QAction* next = actions[index];
        if (next->isVisible() && next->isEnabled() && !next->isSeparator()) {
          FBar.setActiveAction(next);
          TellFocus(next);
          break;
        }
      }
      return true;
    }
    return false;
  }

 private:
  QAction* FirstItem() const {
    for (QAction* action : FBar.actions()) {
      if (action->isVisible() && action->isEnabled() && !action->isSeparator()) return action;
    }
    return nullptr;
  }

  void HighlightFirst() {
    QAction* first = FirstItem();
    if (!first) return;
    FBar.setActiveAction(first);
    TellFocus(first);
  }

  // The highlighted item is the focus for assistive technology, which names it.
  void TellFocus(QAction* action) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent focus(&FBar, QAccessible::Focus);
    focus.setChild(static_cast<int>(FBar.actions().indexOf(action)));
    QAccessible::updateAccessibility(&focus);
  }

  void Leave() {
    // The bar's own Escape, which also ends Qt's keyboard mode (else the next tap of Alt would
    // end it instead of beginning it).
    FLeaving = true;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&FBar, &escape);
    FLeaving = false;
    FBar.setActiveAction(nullptr);
    if (FPrevious) FPrevious->setFocus(Qt::MenuBarFocusReason);
    FPrevious = nullptr;
  }

  QMenuBar& FBar;
  QPointer<QWidget> FPrevious;
  bool FLeaving = false;
};

}  // namespace

void WatchMenuBarKeys(QMenuBar& bar, QWidget& window) {
  auto* keys = new TMenuBarKeys(bar);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  QObject::connect(f10, &QShortcut::activated, keys, [keys] { keys->Select(); });
}
