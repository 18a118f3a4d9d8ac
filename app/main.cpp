#include "application.h"
#include "mainunit.h"
#include "programchoices.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  ApplyProgramChoices();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
