#include "radiobutton.h"

#include "handlers.h"

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent), TControl(this) {
  setAutoExclusive(true);
  setFocusPolicy(Qt::ClickFocus);
  // Qt unchecks the group's other button before it reports this one as checked.
  connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    if (checked) FireEvent(OnClick, this);
  });
}

bool TRadioButton::BindEvent(const QByteArray& event, const THandlerMethod& handler) {
  if (event != "OnClick") return false;
  OnClick = handler.Notify();
  return true;
}
