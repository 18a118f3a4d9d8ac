#include "command_line.h"

#ifdef TOMO_LAB_WINDOW
#include "runwindow.h"
#endif

int main(int argc, char** argv) {
#ifdef TOMO_LAB_WINDOW
  if (!lab::IsCommandLine(argc, argv)) return RunWindow(argc, argv);
#endif
  return lab::RunCommandLine(argc, argv);
}
