// Prints rules of the windows, as the program's own code and layouts define them, for the shell
// scripts that drive the real program, so that a rule is written once:
//   windowrules cell X Y      the grid cell the read-out reports for the pointer at (X, Y) of the
//                             source picture, "I,J", or "empty" outside the disc
//   windowrules pointer I J   where in the source picture the pointer is to be for the read-out
//                             to report grid cell (I, J), "X Y" (the model's origin: 63 63)
//   windowrules pictures W H  the pictures' width and height, "PW PH", for the outer size W x H
//   windowrules shown W H     how much of its bitmap a picture shows at the outer size W x H,
//                             "SW SH"
//   windowrules about W H     the centre of the About window's button, "X Y", in the window's
//                             client area of W x H, its layout scaled like the window
//   windowrules focus [--screen-reader]
//                             the main window's controls in keyboard order, "KIND NAME" a line
//                             (KIND: combo, button, radio or picture): first the one that has the
//                             focus when the window opens, then each that Tab moves the focus to,
//                             until it comes back to the first; with --screen-reader, as while
//                             one runs
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "application.h"
#include "grid.h"
#include "image.h"
#include "mainunit.h"
#include "picturemapping.h"
#include "ui_AboutUnit.h"
#include "windowlayoutrule.h"

namespace {

const char* Kind(const QWidget* control) {
  if (qobject_cast<const QComboBox*>(control)) return "combo";
  if (qobject_cast<const QRadioButton*>(control)) return "radio";
  if (qobject_cast<const QPushButton*>(control)) return "button";
  if (dynamic_cast<const TImage*>(control)) return "picture";
  return "other";
}

// The main window as the program creates it, shown and active; Tab keys sent to the control that
// has the focus, as the keyboard's would be.
int PrintFocusOrder(char* program, bool screenReader) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  Application->Initialize(qtArgc, &program);
  Application->CreateForm(Form1);
  Form1->show();
  Form1->activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!QApplication::focusWidget() && waited.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  QWidget* const first = QApplication::focusWidget();
  int result = 0;
  if (!first) {
    std::fprintf(stderr, "windowrules: no control has the focus in the main window\n");
    result = 1;
  }
  QWidget* control = first;
  for (int stops = 0; control && result == 0; ++stops) {
    std::printf("%s %s\n", Kind(control), qPrintable(control->objectName()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QApplication::sendEvent(control, &release);
    control = QApplication::focusWidget();
    if (control == first) break;
    if (stops == 20) {
      std::fprintf(stderr, "windowrules: Tab does not come back to the first control\n");
      result = 1;
    }
  }
  // While a screen reader runs, the window's own tail follows the last of them (the offscreen
  // platform has no screen reader to start it).
  if (screenReader && result == 0) {
    for (const QWidget* picture : Form1->ScreenReaderKeyboardTail())
      std::printf("%s %s\n", Kind(picture), qPrintable(picture->objectName()));
  }
  Application->DestroyForms();
  Application->Finalize();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 2 || (argc == 3 && std::strcmp(argv[2], "--screen-reader") == 0)) &&
      std::strcmp(argv[1], "focus") == 0)
    return PrintFocusOrder(argv[0], argc == 3);
  if (argc == 4 && std::strcmp(argv[1], "cell") == 0) {
    const TGridCell cell = FromScreen(std::atoll(argv[2]), std::atoll(argv[3]));
    if (InDisc(cell.i, cell.j)) {
      std::printf("%lld,%lld\n", static_cast<long long>(cell.i), static_cast<long long>(cell.j));
    } else {
      std::printf("empty\n");
    }
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "pointer") == 0) {
    const TScreenPoint at = PointerAt({std::atoll(argv[2]), std::atoll(argv[3])});
    std::printf("%d %d\n", at.X, at.Y);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "pictures") == 0) {
    const TWindowLayout layout = WindowLayoutFor(std::atoi(argv[2]), std::atoi(argv[3]));
    std::printf("%d %d\n", layout.PictureWidth, layout.PictureHeight);
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "shown") == 0) {
    const TWindowLayout layout = WindowLayoutFor(std::atoi(argv[2]), std::atoi(argv[3]));
    std::printf("%d %d\n", std::min(layout.PictureWidth, PictureSize),
                std::min(layout.PictureHeight, PictureSize));
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "about") == 0) {
    // The layout as the About window's .ui file lays it out, at its design size.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QMainWindow window;
    Ui_TAboutForm layout;
    layout.setupUi(&window);
    const QRect button = layout.Button1->geometry();
    const int W = std::atoi(argv[2]);
    const int H = std::atoi(argv[3]);
    std::printf("%d %d\n", W * (2 * button.x() + button.width()) / (2 * window.width()),
                H * (2 * button.y() + button.height()) / (2 * window.height()));
    return 0;
  }
  std::fprintf(stderr,
               "usage: windowrules cell X Y | pointer I J | pictures W H | shown W H | "
               "about W H | focus [--screen-reader]\n");
  return 2;
}
