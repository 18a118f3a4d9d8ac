/*
 * Checks what the application's style and the group box really draw by rendering them into images
 * and looking at pixels. The icon test counts visible pixels, while the group box test compares
 * single pixels with the colours of the box's own palette. A QApplication has to exist before
 * either test runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include "groupbox.h"

namespace {

// Counts the pixels of an icon drawn at the given size that are not fully transparent.
int VisiblePixels(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
  int visible = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) visible += qAlpha(image.pixel(x, y)) != 0;
  }
  return visible;
}

}  // namespace

TEST(ApplicationStyle, TheOverflowIconIsDrawnAtEverySizeAndOtherIconsAreTheStyles) {
  QStyle* style = QApplication::style();
  const QIcon overflow = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  for (const int size : {8, 16, 32}) {
    const int visible = VisiblePixels(overflow, size);
    // An empty icon fails the lower bound, and one that covers half its square or more fails the
    // upper one.
    EXPECT_GT(visible, 0) << size;
    EXPECT_LT(visible, size * size / 2) << size;
  }
  EXPECT_GT(VisiblePixels(style->standardIcon(QStyle::SP_MessageBoxCritical), 32), 0);
}

TEST(ApplicationStyle, AGroupBoxsFrameRunsThroughTheMiddleOfItsCaption) {
  QWidget window;
  // The window owns the box and deletes it when it goes out of scope.
  auto* box = new TGroupBox(&window);
  box->setTitle(QStringLiteral("Исходное изображение"));
  box->setGeometry(0, 0, 300, 120);
  // grab() renders the box without showing it. The coordinates below match image pixels only at a
  // device pixel ratio of 1.
  const QImage image = box->grab().toImage();
  const QPalette palette = box->palette();
  const QRgb dark = palette.color(QPalette::Dark).rgb();
  const QRgb light = palette.color(QPalette::Light).rgb();
  const QRgb background = palette.color(QPalette::Window).rgb();
  const QFontMetrics metrics(box->font());
  // The frame's top line follows the font's height, so the points near the caption are computed,
  // not fixed.
  const int line = metrics.height() / 2;
  // The caption's text starts 8 pixels from the left. The line breaks off after x = 6 and is back
  // by captionEnd + 2.
  const int captionEnd = 8 + metrics.horizontalAdvance(box->title());
  struct Case {
    const char* what;
    int x, y;
    QRgb colour;
  } const cases[] = {
      {"top line left of the caption", 6, line, dark},
      {"its highlight", 6, line + 1, light},
      {"background before the caption", 7, line, background},
      {"background after the caption", captionEnd, line, background},
      {"top line right of the caption", captionEnd + 2, line, dark},
      {"above the top line", 0, line - 1, background},
      {"left line", 0, line, dark},
      {"left line's highlight", 1, 60, light},
      {"right line", 298, 60, dark},
      {"right highlight", 299, 60, light},
      {"bottom line", 150, 118, dark},
      {"bottom highlight", 150, 119, light},
      {"inside", 150, 60, background},
  };
  for (const Case& c : cases) EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.what;
  // The contents start below the caption, inside the frame.
  const QRect contents = box->contentsRect();
  EXPECT_GT(contents.top(), line);
  EXPECT_LE(contents.top(), metrics.height());
}
