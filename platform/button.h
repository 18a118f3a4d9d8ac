#pragma once

#include <QPushButton>

#include "control.h"
#include "events.h"

// A push button: OnClick on a mouse click, and on Space, Enter or Return while it has the focus.
class TButton : public QPushButton, public TControl {
 public:
  explicit TButton(QWidget* parent = nullptr);

  TNotifyEvent OnClick;
  bool BindEvent(const QByteArray& event, const THandlerMethod& handler) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
