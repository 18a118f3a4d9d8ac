#include "menukeys.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// The menu bar's keyboard use after F10: Qt enters its own keyboard mode only on a tap of Alt,
// and only where the desktop's theme asks for that, so the bar's keys are watched here.
class TMenuBarKeys : public QObject {
 public:
  explicit TMenuBarKeys(QMenuBar& bar) : QObject(&bar), FBar(bar) {
    setObjectName(QStringLiteral("MenuBarKeys"));
    bar.installEventFilter(this);
  }

  void Select() {
    // F10 again leaves the bar: the window's shortcut takes the key before the bar's own keys.
    if (FBar.hasFocus()) {
      Leave();
      return;
    }
    QAction* first = nullptr;
    for (QAction* action : FBar.actions()) {
      if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
        first = action;
        break;
      }
    }
    if (!first) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus != &FBar) FPrevious = focus;
    FBar.setFocus(Qt::MenuBarFocusReason);
    FBar.setActiveAction(first);
    TellFocus(first);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &FBar) return false;
    if (event->type() == QEvent::FocusOut) {
      FBar.setActiveAction(nullptr);
      return false;
    }
    if (event->type() != QEvent::KeyPress || !FBar.hasFocus()) return false;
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
  // The highlighted item is the focus for assistive technology, which names it.
  void TellFocus(QAction* action) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent focus(&FBar, QAccessible::Focus);
    focus.setChild(static_cast<int>(FBar.actions().indexOf(action)));
    QAccessible::updateAccessibility(&focus);
  }

  void Leave() {
    FBar.setActiveAction(nullptr);
    if (FPrevious) FPrevious->setFocus(Qt::MenuBarFocusReason);
    FPrevious = nullptr;
  }

  QMenuBar& FBar;
  QPointer<QWidget> FPrevious;
};

}  // namespace

void SelectMenuBar(QMenuBar& bar) {
  // The watcher has no meta-object of its own: it is found by its name and C++ type.
  auto* keys = dynamic_cast<TMenuBarKeys*>(
      bar.findChild<QObject*>(QStringLiteral("MenuBarKeys"), Qt::FindDirectChildrenOnly));
  if (!keys) keys = new TMenuBarKeys(bar);
  keys->Select();
}
