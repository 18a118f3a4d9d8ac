#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "events.h"
#include "scaling.h"

class THandlerMethod;

class QEventLoop;

inline constexpr int mrNone = 0;
inline constexpr int mrCancel = 2;

// A window built from a layout. The layout's window size is the client area, the area below the
// menu bar; its dynamic properties give what Qt has no property for: Left and Top (the position
// on the screen), PixelsPerInch and TextHeight (the design resolution and the height of "0" in
// the window's font there), FontHeight (the font's character height as a negative number),
// BorderStyle (bsSingle or bsDialog), and the names of the OnCreate and OnResize handlers.
//
// A window class derived from TForm declares its controls as fields, a non-virtual SetupLayout()
// that builds the layout and fills those fields, and its handler methods Q_INVOKABLE, so that the
// layout's handler names find them; TApplication::CreateForm uses these to create it.
class TForm : public QMainWindow {
 public:
  TForm();
  ~TForm() override;

  // The outer size: border, title bar and menu bar included.
  int Width() const;
  int Height() const;

  // Ends the modal display of a window shown modally; hides any other window (the application
  // ends when its main window closes).
  void Close();
  // Shows the window with the application's other windows disabled and handles events until it
  // is closed; then hides it, reactivates the window that was active before and returns the
  // modal result; mrCancel at once if the window is freed while it is shown.
  int ShowModal();
  int ModalResult() const { return FModalResult; }

  // Fires once, after the layout has been loaded completely.
  TNotifyEvent OnCreate;
  // Fires when the window is first shown, and then whenever the windowing system reports a change
  // of the window's size: of its client area, or of its outer size when the window manager's
  // frame becomes known or changes. Never while the layout loads nor before OnCreate has finished.
  TNotifyEvent OnResize;

  // Builds the window: runs setupLayout, scales the layout to the screen, binds the handlers
  // named in the layout to the window's methods (throwing ELayoutError for a name that has no
  // method) and then fires OnCreate. Called by TApplication::CreateForm.
  void LoadLayout(const std::function<void()>& setupLayout, const TScreenMetrics& screen);

  // A number of pixels that the window's own code uses, for this screen: as it is up to the
  // layout's design resolution, scaled with the layout above it (CodeScale).
  int ScaleValue(int value) const { return FCodeScale.Apply(value); }

  // Takes the window's handler for its own event of this name (OnCreate, OnResize); false when
  // the window has no such event.
  bool BindEvent(const QByteArray& event, const THandlerMethod& handler);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyBorderStyle();
  QSize OuterSize() const;
  // Fires OnResize and remembers the outer size it saw.
  void ReportSize();
  // Reports the outer size if it differs from the one reported last: the frame's extents became
  // known or changed.
  void ReportOuterSizeChange();
  // A fixed-size window that the user resized by its border (in the normal state, not maximised)
  // takes its own size again, once the user has let go of the border.
  void KeepFixedSize();
  // The window opens inside its screen's available area: moved there, if it does not lie there,
  // before it is mapped, and once more when the window manager's frame is first known.
  void MoveInsideScreen(const QRect& outer);
  void KeepInsideScreenOnceFramed();
  // While another window is shown modally, an activation of this window goes to that one.
  void HandOnActivation();

  TScreenMetrics FScreen;
  TLayoutScale FCodeScale;
  bool FPlaced = false;
  bool FCreated = false;
  bool FShown = false;
  QSize FReportedSize;
  QSize FFixedSize;
  // Decides on a size the window manager gave once the events that came with it are in, and
  // looks again whether the user has let go of the border.
  QTimer FKeepFixedSizeTimer;
  QEventLoop* FModalLoop = nullptr;
  int FModalResult = mrNone;
};
