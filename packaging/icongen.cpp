// Renders the program's icon from its SVG drawing at build time: a PNG for each size of the
// hicolor icon theme, and a C++ source with the pixels of the sizes that windows carry, so that
// the program sets its window icon without reading an image file.
// Usage: icongen SVG PNG_DIR CPP_FILE DESKTOP_NAME --png SIZE... --window SIZE...
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

QImage Render(QSvgRenderer& drawing, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  drawing.render(&painter);
  return image;
}

int Fail(const QString& message) {
  std::fprintf(stderr, "icongen: %s\n", qPrintable(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 5) {
    return Fail("usage: icongen SVG PNG_DIR CPP_FILE DESKTOP_NAME --png SIZE... --window SIZE...");
  }
  std::vector<int> pngSizes, windowSizes;
  std::vector<int>* sizes = nullptr;
  for (qsizetype i = 5; i < args.size(); ++i) {
    bool ok = false;
    const int size = args[i].toInt(&ok);
    if (args[i] == "--png") {
      sizes = &pngSizes;
    } else if (args[i] == "--window") {
      sizes = &windowSizes;
    } else if (sizes && ok && size > 0) {
      sizes->push_back(size);
    } else {
      return Fail("not a size: " + args[i]);
    }
  }
  QSvgRenderer drawing(args[1]);
  if (!drawing.isValid()) return Fail("cannot read " + args[1]);

  for (int size : pngSizes) {
    const QString path = QStringLiteral("%1/%2x%2.png").arg(args[2]).arg(size);
    if (!Render(drawing, size).save(path)) return Fail("cannot write " + path);
  }

  QFile file(args[3]);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return Fail("cannot write " + args[3]);
  QTextStream out(&file);
  out << "// Made by icongen from " << QFileInfo(args[1]).fileName() << "; do not edit.\n"
      << "#include \"desktopentry.h\"\n\nnamespace {\n";
  for (int size : windowSizes) {
    const QImage image = Render(drawing, size);
    out << "const std::uint32_t Pixels" << size << "[] = {" << Qt::hex;
    for (int y = 0; y < size; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < size; ++x) out << (x % 8 ? " 0x" : "\n    0x") << row[x] << "u,";
    }
    out << Qt::dec << "};\n";
  }
  out << "const TIconPixels Sizes[] = {";
  for (int size : windowSizes) out << "{" << size << ", Pixels" << size << "}, ";
  out << "};\n}  // namespace\n\n"
      << "const std::span<const TIconPixels> ProgramIcon = Sizes;\n"
      << "const char* const DesktopFileName = \"" << args[4] << "\";\n";
  out.flush();
  return out.status() == QTextStream::Ok ? 0 : Fail("cannot write " + args[3]);
}
