#include "programchoices.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPixmap>
#include <QString>
#include <QTranslator>

#include "desktopentry.h"

namespace {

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

}  // namespace

void ApplyProgramChoices() {
  // The program speaks Russian whatever the locale, and so do the texts Qt draws itself (the
  // buttons of its message boxes, for one).
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
  // Every window carries the program's icon, and desktops match the windows to the program's
  // desktop entry by its name.
  QApplication::setWindowIcon(MakeProgramIcon());
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileName));
  // Layouts name "MS Sans Serif". PT Sans, a face drawn for Russian, has the same line height at
  // the design size (20 pixels at a character height of 16), so layouts scale to other
  // resolutions in the proportion they were drawn in, and its Cyrillic captions fit their
  // controls at every resolution, where the default sans face is too wide.
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("PT Sans"));
}
