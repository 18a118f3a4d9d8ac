/*
 * Runs the command line and makes its result the process's exit status.
 */
#include "command_line.h"

int main(int argc, char** argv) { return lab::RunCommandLine(argc, argv); }
