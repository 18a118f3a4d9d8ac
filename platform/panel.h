#pragma once

#include <QFrame>

#include "control.h"

// A raised panel that holds other controls; decoration only.
class TPanel : public QFrame, public TControl {
 public:
  explicit TPanel(QWidget* parent = nullptr) : QFrame(parent), TControl(this) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
  }
};
