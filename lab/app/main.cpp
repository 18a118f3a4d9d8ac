/*
 * Chooses between the command line and, where TOMO_LAB_WINDOW is defined, the window program;
 * without that macro every run goes to the command line.
 */
#include "command_line.h"

#ifdef TOMO_LAB_WINDOW
#include "window_start.h"
#endif

int main(int argc, char** argv) {
#ifdef TOMO_LAB_WINDOW
  if (!lab::IsCommandLine(argc, argv)) return StartWindow(argv, TOMO_LAB_WINDOW);
#endif
  return lab::RunCommandLine(argc, argv);
}
