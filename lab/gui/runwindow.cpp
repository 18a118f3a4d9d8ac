#include "runwindow.h"

#include "labtranslations.h"
#include "labwindow.h"

#include <QApplication>

int RunWindow(int argc, char** argv) {
  QApplication app(argc, argv);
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
