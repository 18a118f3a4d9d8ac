// Prints rules of the windows, as the program's own code and layouts define them, for the shell
// scripts that drive the real program, so that a rule is written once:
//   windowrules cell X Y      the grid cell the read-out reports for the pointer at (X, Y) of the
//                             source picture, "I,J", or "empty" outside the disc
//   windowrules pictures W H  the pictures' width and height, "PW PH", for the outer size W x H
//   windowrules about W H     the centre of the About window's button, "X Y", in the window's
//                             client area of W x H, its layout scaled like the window
#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "grid.h"
#include "picturemapping.h"
#include "ui_AboutUnit.h"
#include "windowlayoutrule.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "cell") == 0) {
    const TGridCell cell = FromScreen(std::atoll(argv[2]), std::atoll(argv[3]));
    if (InDisc(cell.i, cell.j)) {
      std::printf("%lld,%lld\n", static_cast<long long>(cell.i), static_cast<long long>(cell.j));
    } else {
      std::printf("empty\n");
    }
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "pictures") == 0) {
    const TWindowLayout layout = WindowLayoutFor(std::atoi(argv[2]), std::atoi(argv[3]));
    std::printf("%d %d\n", layout.PictureWidth, layout.PictureHeight);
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
  std::fprintf(stderr, "usage: windowrules cell X Y | pictures W H | about W H\n");
  return 2;
}
