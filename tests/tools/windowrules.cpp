// Prints rules of the main window, as the program's own code defines them, for the shell scripts
// that drive the real program, so that a rule is written once:
//   windowrules cell X Y      the grid cell the read-out reports for the pointer at (X, Y) of the
//                             source picture, "I,J", or "empty" outside the disc
//   windowrules pictures W H  the pictures' width and height, "PW PH", for the outer size W x H
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "grid.h"
#include "picturemapping.h"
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
  std::fprintf(stderr, "usage: windowrules cell X Y | windowrules pictures W H\n");
  return 2;
}
