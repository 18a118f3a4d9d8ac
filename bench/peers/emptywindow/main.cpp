// An empty top-level Qt window with the client size of the program's main window (807 x 461):
// what any Qt 6 Widgets program pays to start, show one window and hold it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Empty Qt window"));
  window.resize(807, 461);
  window.show();
  return app.exec();
}
