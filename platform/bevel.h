#pragma once

#include <QFrame>

#include "control.h"

// A lowered box outline, used as a separator; decoration only.
class TBevel : public QFrame, public TControl {
 public:
  explicit TBevel(QWidget* parent = nullptr) : QFrame(parent), TControl(this) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
  }
};
