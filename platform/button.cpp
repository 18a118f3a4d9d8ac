#include "button.h"

#include <QKeyEvent>

#include "handlers.h"

TButton::TButton(QWidget* parent) : QPushButton(parent), TControl(this) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { FireEvent(OnClick, this); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter comes with the keypad modifier; with any other modifier the key is left
  // to the window.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (enter && modifiers == Qt::NoModifier && !event->isAutoRepeat()) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

bool TButton::BindEvent(const QByteArray& event, const THandlerMethod& handler) {
  if (event != "OnClick") return false;
  OnClick = handler.Notify();
  return true;
}
