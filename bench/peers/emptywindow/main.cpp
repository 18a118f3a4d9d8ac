// An empty top-level Qt window with the client size of the program's main window (807 x 461):
// what any Qt 6 Widgets program pays to start, show one window and hold it. With --text it also
// shows one line of text, which is what any window with a caption on it pays on top: the font
// database, a font file, text shaping and, on the first accessibility event before the window
// shows, the session bus.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QWidget window;
  window.setWindowTitle(text ? QStringLiteral("Qt window with one line of text")
                             : QStringLiteral("Empty Qt window"));
  window.resize(807, 461);
  if (text) {
    auto* label = new QLabel(QStringLiteral("Реконструкция конволюционным методом"), &window);
    label->move(16, 16);
  }
  window.show();
  return app.exec();
}
