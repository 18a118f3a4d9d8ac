#include "label.h"

#include <QFontMetrics>

TLabel::TLabel(QWidget* parent) : QLabel(parent), TControl(this) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMargin(0);
  setIndent(0);
}

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  const QFontMetrics metrics(font());
  // An empty caption is measured as one space, so the label keeps a small visible size.
  const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
  SetBounds(Left(), Top(), metrics.horizontalAdvance(measured), metrics.height());
}
