#include "runwindow.h"

#include "labtranslations.h"
#include "labwindow.h"
#include "screenreaderkeys.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList StartMessages;

// Qt says why it cannot start in several lines, the first its reason, and then aborts; the lab
// gives that reason in one line and ends with status 1, pointing to its command line, which needs
// no display.
void StartMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  StartMessages << message.simplified();
  if (type != QtFatalMsg) return;
  std::fprintf(stderr,
               "tomography-lab: cannot open the window: %s (WAYLAND_DISPLAY %s, DISPLAY %s); "
               "tomography-lab --help gives the command line, which needs no display\n",
               qPrintable(StartMessages.first()),
               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "is not set" : "is set",
               qEnvironmentVariableIsEmpty("DISPLAY") ? "is not set" : "is set");
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

int RunWindow(int argc, char** argv) {
  QtMessageHandler previous = qInstallMessageHandler(StartMessageHandler);
  ScreenReaderApplication app(argc, argv);
  qInstallMessageHandler(previous);
  // What Qt said while it started and still could: its warnings as usual.
  for (const QString& message : StartMessages) qWarning("%s", qPrintable(message));
  StartMessages.clear();
  QApplication::setApplicationName(QStringLiteral("tomography-lab"));
  QApplication::setOrganizationName(QStringLiteral("tomography"));
  InstallTranslations(QLocale());
  QApplication::setApplicationDisplayName(
      QApplication::translate("LabWindow", "Лаборатория реконструкции"));
  QApplication::setDesktopFileName(QStringLiteral("tomography-lab"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tomography-lab")));
  LabWindow window;
  window.show();
  return QApplication::exec();
}
