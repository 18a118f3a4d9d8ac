#include "application.h"
#include "mainunit.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
