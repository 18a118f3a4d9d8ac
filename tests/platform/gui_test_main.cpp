#include <gtest/gtest.h>

#include <QByteArray>

#include "application.h"
#include "programchoices.h"

// Window tests run on Qt's offscreen platform unless told otherwise, so that they need no display,
// with the program's own choices (language, font face, icon).
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize(argc, argv);
  ApplyProgramChoices();
  const int result = RUN_ALL_TESTS();
  Application->Finalize();
  return result;
}
