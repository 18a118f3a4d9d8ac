#include "radiobutton.h"

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent), TControl(this) {
  setAutoExclusive(true);
  setFocusPolicy(Qt::ClickFocus);
  // Qt unchecks the group's other button before it reports this one as checked.
  connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    if (checked) FireEvent(OnClick, this);
  });
}
