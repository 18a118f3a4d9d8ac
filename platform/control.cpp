/*
 * Anchoring rests on two remembered distances, to the parent's right and bottom edges. SetBounds
 * and SetAnchors record them against the parent's current size, and ParentResized places the
 * control by them without recording them anew. Whenever a control's size changes here,
 * AlignControls passes the change on to its children, so a resize runs down the tree.
 */
#include "control.h"

#include <stdexcept>

TAnchors ParseAnchors(const QString& text) {
  // Starts with no anchors, unlike a default TAnchors, so an empty list gives none.
  TAnchors anchors{false, false, false, false};
  for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
    const QString name = part.trimmed();
    if (name == "akLeft") {
      anchors.Left = true;
    } else if (name == "akTop") {
      anchors.Top = true;
    } else if (name == "akRight") {
      anchors.Right = true;
    } else if (name == "akBottom") {
      anchors.Bottom = true;
    } else {
      throw std::runtime_error("Unknown anchor \"" + name.toStdString() + "\"");
    }
  }
  return anchors;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const QSize oldSize = FSelf.size();
  FSelf.setGeometry(left, top, width, height);
  RememberGaps();
  // A mere move leaves the children's distances as they were.
  if (FSelf.size() != oldSize) AlignControls(FSelf);
}

void TControl::SetAnchors(TAnchors anchors) {
  FAnchors = anchors;
  RememberGaps();
}

void TControl::RememberGaps() {
  if (const QWidget* parent = FSelf.parentWidget()) {
    FRightGap = parent->width() - (FSelf.x() + FSelf.width());
    FBottomGap = parent->height() - (FSelf.y() + FSelf.height());
  }
}

void TControl::ParentResized(QSize parentSize) {
  QRect r = FSelf.geometry();
  if (FAnchors.Right) {
    // With a gap of 40 and a parent now 260 wide, right is 220: a control at 10, 150 wide,
    // stretches to 210 if also anchored left, else moves to 70.
    const int right = parentSize.width() - FRightGap;
    if (FAnchors.Left) {
      r.setWidth(right - r.x());
    } else {
      r.moveLeft(right - r.width());
    }
  }
  if (FAnchors.Bottom) {
    const int bottom = parentSize.height() - FBottomGap;
    if (FAnchors.Top) {
      r.setHeight(bottom - r.y());
    } else {
      r.moveTop(bottom - r.height());
    }
  }
  if (r == FSelf.geometry()) return;
  const QSize oldSize = FSelf.size();
  FSelf.setGeometry(r);
  if (FSelf.size() != oldSize) AlignControls(FSelf);
}

bool TControl::BindEvent(const QByteArray& /*event*/, const THandlerMethod& /*handler*/) {
  return false;
}

TControl* AsControl(QObject* object) { return dynamic_cast<TControl*>(object); }

void AlignControls(QWidget& parent) {
  for (QObject* child : parent.children()) {
    if (TControl* control = AsControl(child)) control->ParentResized(parent.size());
  }
}
