#pragma once

#include <QFrame>

#include "control.h"

// A lowered box outline, used as a separator; decoration only. One pixel wide: shadow along the
// top and left edges, highlight along the bottom and right (a sunken Box would be an etched
// groove).
class TBevel : public QFrame, public TControl {
 public:
  explicit TBevel(QWidget* parent = nullptr) : QFrame(parent), TControl(this) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
  }
};
