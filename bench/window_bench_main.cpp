// Opens the main window as the program does, on Qt's offscreen platform unless the caller names
// another, runs the window benchmarks on it, and closes it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include "application.h"
#include "mainunit.h"
#include "programchoices.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize(argc, argv);
  ApplyProgramChoices();
  Application->CreateForm(Form1);
  Form1->show();
  QApplication::processEvents();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application->Finalize();
  return 0;
}
