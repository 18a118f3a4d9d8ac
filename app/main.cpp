/*
 * Settles the command line before the toolkit starts, then sets up and runs the main form.
 */
#include <cstdio>

#include "application.h"
#include "commandline.h"
#include "mainunit.h"
#include "programchoices.h"

int main(int argc, char** argv) {
  // Tests for the presence of a status, so 0 from --help ends the program too.
  if (const auto status = HandleCommandLine(argc, argv, stdout, stderr)) return *status;
  Application->Initialize(argc, argv);
  ApplyProgramChoices();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
