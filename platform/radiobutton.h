#pragma once

#include <QRadioButton>

#include "control.h"
#include "events.h"

// A radio button; the radio buttons of one parent form a group. One that becomes checked, by the
// user or the program, unchecks the others and then fires OnClick; one that becomes unchecked
// fires nothing. Only the checked button of a group is a Tab stop; arrow keys move within it.
class TRadioButton : public QRadioButton, public TControl {
 public:
  explicit TRadioButton(QWidget* parent = nullptr);

  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked) { setChecked(checked); }

  TNotifyEvent OnClick;
  bool BindEvent(const QByteArray& event, const THandlerMethod& handler) override;
};
