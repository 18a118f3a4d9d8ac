#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

// The lab window's tests run on Qt's offscreen platform unless told otherwise, with settings kept
// apart from the user's.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tomography-lab-tests"));
  return RUN_ALL_TESTS();
}
