#pragma once

#include <QLabel>

#include "control.h"

// A line of text that sizes itself to its text, keeping its left and top edges.
class TLabel : public QLabel, public TControl {
 public:
  explicit TLabel(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  // Sizes the label to its caption in its current font.
  void AdjustBounds();
};
