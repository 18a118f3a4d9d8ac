#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDynamicPropertyChangeEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include "application.h"
#include "control.h"
#include "formlayout.h"
#include "handlers.h"
#include "menukeys.h"
#include "screenarea.h"
#include "waylandwindow.h"
#include "x11window.h"

TForm::TForm() {
  FKeepFixedSizeTimer.setSingleShot(true);
  FKeepFixedSizeTimer.setInterval(50);
  connect(&FKeepFixedSizeTimer, &QTimer::timeout, this, &TForm::KeepFixedSize);
}

TForm::~TForm() {
  if (FModalLoop) FModalLoop->quit();
}

// The window system's own frame geometry: the widget's copy of the frame's extents is brought up
// to date only when the window moves or is resized. Wayland tells no client the size of a frame
// that the compositor draws: there it is the frame the same desktop draws on X11.
QSize TForm::OuterSize() const {
  const QWindow* window = windowHandle();
  if (!window) return frameGeometry().size();
  if (OnWayland()) {
    return window->geometry().size().grownBy(WaylandFrameMargins(*window, FScreen.PixelsPerInch));
  }
  return window->frameGeometry().size();
}

int TForm::Width() const { return OuterSize().width(); }
int TForm::Height() const { return OuterSize().height(); }

void TForm::LoadLayout(const std::function<void()>& setupLayout, const TScreenMetrics& screen) {
  FScreen = screen;
  setupLayout();
  FCodeScale = ScaleLayout(*this, FScreen);
  ApplyBorderStyle();
  BindHandlers(*this);
  if (QWidget* client = centralWidget()) client->installEventFilter(this);
  if (auto* bar = qobject_cast<QMenuBar*>(menuWidget())) WatchMenuBarKeys(*bar, *this);
  FireEvent(OnCreate, this);
  FCreated = true;
}

void TForm::ApplyBorderStyle() {
  const QString style = property("BorderStyle").toString();
  if (style == "bsDialog") {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
  } else if (style == "bsSingle") {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  }
}

void TForm::Close() { close(); }

int TForm::ShowModal() {
  QWidget* previous = QApplication::activeWindow();
  FModalResult = mrNone;
  setWindowModality(Qt::ApplicationModal);
  // The window belongs to the one it was shown from, else to the main window: window managers
  // keep it above its owner, and minimise and restore it with the owner where they offer to
  // minimise it at all.
  QWidget* owner = previous && previous != this ? previous->window() : Application->MainForm();
  if (owner && owner != this && owner->windowHandle()) {
    create();
    windowHandle()->setTransientParent(owner->windowHandle());
    OfferNoMinimising(*this);
  }
  show();
  raise();
  activateWindow();
  // The window may be freed while it is shown (its destructor ends the loop): then nothing of it
  // is touched any more.
  const QPointer<TForm> self(this);
  QEventLoop loop;
  FModalLoop = &loop;
  loop.exec(QEventLoop::DialogExec);
  if (!self) return mrCancel;
  FModalLoop = nullptr;
  hide();
  setWindowModality(Qt::NonModal);
  if (previous && previous != this) previous->activateWindow();
  return FModalResult;
}

bool TForm::event(QEvent* event) {
  // A layout gives the window its font properties before it creates the controls. The font
  // height takes effect at once, so that the controls are created with it and measure their
  // text once, instead of all taking a new font when the layout is scaled.
  if (!FCreated && event->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
    if (name == "FontHeight" || name == "PixelsPerInch") ApplyFormFont(*this, FScreen);
  }
  if (event->type() == QEvent::WindowActivate) HandOnActivation();
  // A window of fixed size (bsDialog) is never maximised, though a title bar that Qt draws itself
  // (on Wayland, where the compositor leaves it to the client) offers it.
  if (event->type() == QEvent::WindowStateChange && minimumSize() == maximumSize() &&
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
  }
  return QMainWindow::event(event);
}

void TForm::HandOnActivation() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == this) return;
  // The window manager knows nothing of the modality: it may activate this window by a click or
  // a shortcut, and may have minimised the modal window. The modal window takes the activation
  // and shows again, above this one.
  QMetaObject::invokeMethod(
      modal,
      [modal] {
        modal->showNormal();
        modal->raise();
        modal->activateWindow();
      },
      Qt::QueuedConnection);
}

void TForm::ReportSize() {
  FReportedSize = OuterSize();
  KeepInsideScreenOnceFramed();
  FireEvent(OnResize, this);
}

void TForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!FCreated || !FShown) return;
  if (!FFixedSize.isEmpty() && windowState() == Qt::WindowNoState && !event->spontaneous()) {
    // The program may give a fixed-size window another size; only the user may not.
    FFixedSize = size();
  }
  ReportSize();
  if (!FFixedSize.isEmpty() && event->spontaneous() && size() != FFixedSize) {
    // Decided a little later, once the events that came with this one are handled: a window
    // manager reports the new size of a maximised window before it reports the window maximised.
    FKeepFixedSizeTimer.start();
  }
}

void TForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The frame's extents become known, or change, with a move of the client area: the outer size
  // changes with them, and that is a size change too.
  ReportOuterSizeChange();
}

void TForm::ReportOuterSizeChange() {
  if (FCreated && FShown && OuterSize() != FReportedSize) ReportSize();
}

void TForm::KeepFixedSize() {
  if (FFixedSize.isEmpty() || !isVisible() || windowState() != Qt::WindowNoState ||
      size() == FFixedSize || WindowManagerMaximised(*this))
    return;
  // While the user still drags the border, the window manager gives the window the dragged size
  // again with each motion: the window is laid out for that size meanwhile, and takes its own
  // size back once, after the release.
  if (PointerButtonHeld()) {
    FKeepFixedSizeTimer.start();
    return;
  }
  if (!ResizeInPlace(*this, FFixedSize)) resize(FFixedSize);
}

void TForm::MoveInsideScreen(const QRect& outer) {
  const QScreen* screen = QGuiApplication::screenAt(outer.topLeft());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QPoint place = PlaceInside(outer, screen->availableGeometry());
  if (place != outer.topLeft()) move(place);
}

void TForm::KeepInsideScreenOnceFramed() {
  const QWindow* window = windowHandle();
  if (FPlaced || !window || window->frameMargins().isNull()) return;
  FPlaced = true;
  if (windowState() == Qt::WindowNoState) MoveInsideScreen(window->frameGeometry());
}

void TForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (FShown) return;
  FShown = true;
  // Before the window is mapped: its size is known, its frame not yet.
  MoveInsideScreen(frameGeometry());
  if (property("BorderStyle").toString() == "bsSingle") {
    FFixedSize = size();
    FixBorder(*this);
  }
  WatchFrameExtents(*this, [this] { ReportOuterSizeChange(); });
  ShowAgainWhenMinimised(*this);
  // The first display reports the window's size as the windowing system knows it then.
  if (FCreated) ReportSize();
}

void TForm::closeEvent(QCloseEvent* event) {
  event->accept();
  if (FModalLoop) {
    FModalResult = mrCancel;
    FModalLoop->quit();
  }
}

bool TForm::BindEvent(const QByteArray& event, const THandlerMethod& handler) {
  if (event == "OnCreate") {
    OnCreate = handler.Notify();
  } else if (event == "OnResize") {
    OnResize = handler.Notify();
  } else {
    return false;
  }
  return true;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
  // The client area follows the window's size; the controls on it follow by their anchors.
  if (watched == centralWidget() && event->type() == QEvent::Resize)
    AlignControls(*centralWidget());
  return QMainWindow::eventFilter(watched, event);
}
