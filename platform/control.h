#pragma once

#include <QByteArray>
#include <QWidget>

class THandlerMethod;

// Which edges of its parent a control keeps its distance to when the parent changes size.
struct TAnchors {
  bool Left = true;
  bool Top = true;
  bool Right = false;
  bool Bottom = false;
};

// Parses the layout's anchor list, e.g. "akRight,akBottom"; throws on an unknown name.
TAnchors ParseAnchors(const QString& text);

// What every control of a window has: a position and size in its parent's client coordinates,
// and anchors. Geometry set through these calls moves the control's anchored children at once,
// whether or not the window is visible.
class TControl {
 public:
  int Left() const { return FSelf.x(); }
  int Top() const { return FSelf.y(); }
  int Width() const { return FSelf.width(); }
  int Height() const { return FSelf.height(); }
  void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
  void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
  void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
  void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
  void SetBounds(int left, int top, int width, int height);

  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors anchors);

  // The control's parent changed to this size: move or stretch by the anchors.
  void ParentResized(QSize parentSize);

  // Takes the window's handler for the layout's event of this name (OnClick, OnChange, ...);
  // false when the control has no such event.
  virtual bool BindEvent(const QByteArray& event, const THandlerMethod& handler);

  QWidget& Widget() { return FSelf; }

 protected:
  explicit TControl(QWidget* self) : FSelf(*self) {}
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

 private:
  void RememberGaps();

  QWidget& FSelf;
  TAnchors FAnchors;
  int FRightGap = 0;
  int FBottomGap = 0;
};

// The control behind a widget of a window, or nullptr.
TControl* AsControl(QObject* object);

// Tells every control directly inside parent that parent now has its current size.
void AlignControls(QWidget& parent);
