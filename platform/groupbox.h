#pragma once

#include <QGroupBox>

#include "control.h"

// A framed box with a caption that holds other controls.
class TGroupBox : public QGroupBox, public TControl {
 public:
  explicit TGroupBox(QWidget* parent = nullptr) : QGroupBox(parent), TControl(this) {}
};
