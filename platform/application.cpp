#include "application.h"

#include <xcb/xcb.h>

#include <QAccessible>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "accessibility.h"
#include "appstyle.h"
#include "desktopentry.h"
#include "screenscale.h"

namespace {

TApplication TheApplication;

// While Qt starts, its messages are held back. If it cannot start, one line says why: when no
// display can be reached, that there is none and what to do; otherwise Qt's own reasons.
QtMessageHandler PreviousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> HeldMessages;
QString ProgramPath;

// Whether the X display that Qt's default platform opens is not set or cannot be reached. Another
// platform asked for by name fails for reasons of its own.
bool DisplayUnreachable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return false;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return true;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool unreachable = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  return unreachable;
}

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  static_cast<void>(context);
  if (type != QtFatalMsg) {
    HeldMessages.emplace_back(type, message);
    return;
  }
  const QString program = QFileInfo(ProgramPath).fileName();
  if (DisplayUnreachable()) {
    const QByteArray display = qgetenv("DISPLAY");
    const QString where =
        display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                          : QStringLiteral("DISPLAY=%1 cannot be reached").arg(QString(display));
    std::fprintf(stderr,
                 "%s: cannot open a window: no display (%s); to run it without a screen: "
                 "xvfb-run -a %s\n",
                 qPrintable(program), qPrintable(where), qPrintable(ProgramPath));
  } else {
    QStringList reasons;
    for (const auto& [heldType, text] : HeldMessages) {
      if (heldType != QtDebugMsg && heldType != QtInfoMsg) reasons << text.simplified();
    }
    reasons << message.simplified();
    std::fprintf(stderr, "%s: cannot start: %s\n", qPrintable(program),
                 qPrintable(reasons.join(QStringLiteral("; "))));
  }
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// The program's icon from its compiled-in pixels: reading an image file instead would load every
// image-format plugin at start-up.
QIcon MakeProgramIcon() {
  QIcon icon;
  for (const TIconPixels& size : ProgramIcon) {
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(size.Pixels), size.Size,
                                             size.Size, QImage::Format_ARGB32_Premultiplied)));
  }
  return icon;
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
  if (message.startsWith(QStringLiteral("The X11 connection broke"))) EndAtOnceWhileQtRuns();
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
  FQt = std::make_unique<QApplication>(argc, argv);
  QtRunning = true;
  static const bool registered = std::atexit(EndAtOnceWhileQtRuns) == 0;
  static_cast<void>(registered);
  QApplication::setStyle(new TAppStyle);
  // The program speaks Russian whatever the locale, and so do the texts Qt draws itself (the
  // buttons of its message boxes, for one).
  auto* translator = new QTranslator(FQt.get());
  if (translator->load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
  // Pictures, panels, bevels and labels as assistive technology should see them.
  QAccessible::installFactory(ControlAccessible);
  qInstallMessageHandler(PreviousHandler);
  for (const auto& [type, message] : HeldMessages) {
    PreviousHandler ? PreviousHandler(type, QMessageLogContext(), message)
                    : qt_message_output(type, QMessageLogContext(), message);
  }
  HeldMessages.clear();
  if (PreviousHandler) qInstallMessageHandler(RunningMessageHandler);
  // Every window carries the program's icon, and desktops match the windows to the program's
  // desktop entry by its name.
  QApplication::setWindowIcon(MakeProgramIcon());
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
  // Layouts name "MS Sans Serif". PT Sans, a face drawn for Russian, has the same line height at
  // the design size (20 pixels at a character height of 16), so layouts scale to other
  // resolutions in the proportion they were drawn in, and its Cyrillic captions fit their
  // controls at every resolution, where the default sans face is too wide.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("PT Sans"));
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
