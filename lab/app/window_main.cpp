// tomography-lab-window: the lab's window, which tomography-lab starts when it is given no
// subcommand.
#include "runwindow.h"

int main(int argc, char** argv) { return RunWindow(argc, argv); }
