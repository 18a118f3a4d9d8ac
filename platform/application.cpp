#include "application.h"

#include <QAccessible>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "accessibility.h"
#include "appstyle.h"
#include "screenreaderkeys.h"
#include "screenscale.h"
#include "waylandwindow.h"
#include "x11window.h"

namespace {

TApplication TheApplication;

// While Qt starts, its messages are held back. If it cannot start, one line says why: when no
// display can be reached, which displays it looked for and Qt's reasons; otherwise Qt's reasons.
QtMessageHandler PreviousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> HeldMessages;
QString ProgramPath;

// Why the X display that Qt's X11 platform opens cannot be used, naming DISPLAY; empty when an X
// server answers there.
QString X11DisplayProblem() {
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) return QStringLiteral("DISPLAY is not set");
  if (!X11DisplayUnreachable()) return {};
  return QStringLiteral("DISPLAY=%1 cannot be reached").arg(QString::fromLocal8Bit(display));
}

// The displays that Qt's platform could not use, when none could be: Wayland's and X11's for the
// default platform (which tries both), the one display of a platform asked for by name. Empty
// when a display answers, or when another platform is asked for: that fails for reasons of its
// own.
QString UnusableDisplays() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const bool wayland = platform.isEmpty() || platform.startsWith("wayland");
  const bool x11 = platform.isEmpty() || platform.startsWith("xcb");
  QStringList problems;
  if (wayland) problems << WaylandDisplayProblem();
  if (x11) problems << X11DisplayProblem();
  if (problems.isEmpty() || problems.contains(QString())) return {};
  return problems.join(QStringLiteral(", "));
}

// Whether the program was started in a desktop session, where running it on a virtual X server
// is no advice to give.
bool InDesktopSession() {
  return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP") ||
         qgetenv("XDG_SESSION_TYPE") == "wayland" || qgetenv("XDG_SESSION_TYPE") == "x11";
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  static_cast<void>(context);
  if (type != QtFatalMsg) {
    HeldMessages.emplace_back(type, message);
    return;
  }
  const QString program = QFileInfo(ProgramPath).fileName();
  QStringList reasons;
  for (const auto& [heldType, text] : HeldMessages) {
    if (heldType != QtDebugMsg && heldType != QtInfoMsg) reasons << text.simplified();
  }
  const QString displays = UnusableDisplays();
  if (!displays.isEmpty()) {
    // Qt's closing message only says that no platform could start, and to reinstall.
    QString line =
        QStringLiteral("%1: cannot open a window: no display (%2)").arg(program, displays);
    if (!reasons.isEmpty()) line += QStringLiteral(": ") + reasons.join(QStringLiteral("; "));
    if (!InDesktopSession()) {
      line += QStringLiteral("; to run it without a screen: xvfb-run -a ") + ProgramPath;
    }
    std::fprintf(stderr, "%s\n", qPrintable(line));
  } else {
    reasons << message.simplified();
    std::fprintf(stderr, "%s: cannot start: %s\n", qPrintable(program),
                 qPrintable(reasons.join(QStringLiteral("; "))));
  }
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// Qt ends the program with exit() when it loses its display (the X11 connection breaks), after
// its own one-line message; Xlib, when it notices first, adds lines of its own. The windows and Qt
// cannot be taken down over a broken connection, so the program ends at once after Qt's line, and
// any exit while Qt runs ends it at once, with the failure status.
bool QtRunning = false;

void EndAtOnceWhileQtRuns() {
  if (!QtRunning) return;
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

void RunningMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (PreviousHandler) PreviousHandler(type, context, message);
  if (IsX11ConnectionLoss(message)) EndAtOnceWhileQtRuns();
}

}  // namespace

TApplication* const Application = &TheApplication;

TApplication::TApplication() {
  SetExceptionReporter([](const std::string& message) { Application->ShowException(message); });
}

TApplication::~TApplication() {
  // Qt is not shut down during static destruction; Run or Finalize do that.
  static_cast<void>(FQt.release());
}

void TApplication::Initialize(int& argc, char** argv) {
  ProgramPath = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("tomography");
  PreviousHandler = qInstallMessageHandler(StartupMessageHandler);
  // Qt enlarges the windows on a screen of high resolution by whole factors only, so that every
  // pixel of the pictures shows as a whole block of screen pixels: at 192 dpi by 2, at 288 by 3.
  // The layouts take the rest of the resolution by their own rule (144 dpi is 96 times 1.5: a
  // factor of 1 and a layout for 144 dpi). The factors a user gives Qt are split the same way.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  const TWholeScaling scaling = WholeScaling(ScaleVariablesFromEnvironment());
  SetScaleVariables(scaling.Variables);
  FScaleRests = scaling.Rests;
  // The main menu is part of the window, where its layout puts it, also on desktops that offer
  // one menu bar for all programs; asking whether the desktop offers one would also connect to
  // the session bus before the window shows.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  FQt = std::make_unique<ScreenReaderApplication>(argc, argv);
  QtRunning = true;
  static const bool registered = std::atexit(EndAtOnceWhileQtRuns) == 0;
  static_cast<void>(registered);
  QApplication::setStyle(new TAppStyle);
  // Pictures, panels, bevels and labels as assistive technology should see them.
  QAccessible::installFactory(ControlAccessible);
  qInstallMessageHandler(PreviousHandler);
  for (const auto& [type, message] : HeldMessages) {
    // Qt tries Wayland first on a Wayland desktop; that it went on to X11 is no fault.
    if (IsWaylandFallbackMessage(message)) continue;
    PreviousHandler ? PreviousHandler(type, QMessageLogContext(), message)
                    : qt_message_output(type, QMessageLogContext(), message);
  }
  HeldMessages.clear();
  if (PreviousHandler) qInstallMessageHandler(RunningMessageHandler);
  // The main window's closing ends the program, not the closing of the last visible window.
  QApplication::setQuitOnLastWindowClosed(false);
}

namespace {

// Watches the main window: its closing, by the program, the close box or the system menu, ends
// the application.
class TMainCloseWatcher : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) Application->Terminate();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (!FMainForm) {
    FMainForm = form.get();
    if (!FMainCloseWatcher) FMainCloseWatcher = std::make_unique<TMainCloseWatcher>();
    FMainForm->installEventFilter(FMainCloseWatcher.get());
  }
  FForms.push_back(std::move(form));
}

void TApplication::FreeForm(TForm* form) {
  if (FMainForm == form) FMainForm = nullptr;
  std::erase_if(FForms,
                [form](const std::unique_ptr<TForm>& owned) { return owned.get() == form; });
}

void TApplication::Run() {
  if (FMainForm && !FTerminated) {
    FMainForm->show();
    QApplication::exec();
  }
  Finalize();
}

void TApplication::Terminate() {
  FTerminated = true;
  QCoreApplication::quit();
}

void TApplication::ShowException(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                  QString::fromStdString(message), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

TScreenMetrics TApplication::ScreenMetrics() const {
  if (FHasOverride) return FOverride;
  TScreenMetrics metrics;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const double rest = FScaleRests.ForScreen(
        screen->name(), static_cast<int>(QGuiApplication::screens().indexOf(screen)));
    metrics.PixelsPerInch = LayoutPixelsPerInch(screen->logicalDotsPerInch(), rest);
  }
  return metrics;
}

void TApplication::OverrideScreenMetrics(const TScreenMetrics& metrics) {
  FOverride = metrics;
  FHasOverride = true;
}

void TApplication::ClearScreenMetricsOverride() { FHasOverride = false; }

void TApplication::DestroyForms() {
  FMainForm = nullptr;
  // The newest windows first: a window shown modally may refer to an older one.
  while (!FForms.empty()) FForms.pop_back();
  FTerminated = false;
}

void TApplication::Finalize() {
  DestroyForms();
  FQt.reset();
  QtRunning = false;
  if (PreviousHandler) qInstallMessageHandler(PreviousHandler);
}
