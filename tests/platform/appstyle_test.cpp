#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>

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

TEST(ApplicationStyle, TheMenuBarStaysInTheWindow) {
  QMenuBar bar;
  EXPECT_FALSE(bar.isNativeMenuBar());
}

TEST(ApplicationStyle, TheOverflowIconIsDrawnAtEverySizeAndOtherIconsAreTheStyles) {
  QStyle* style = QApplication::style();
  const QIcon overflow = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  for (const int size : {8, 16, 32}) {
    const int visible = VisiblePixels(overflow, size);
    EXPECT_GT(visible, 0) << size;
    EXPECT_LT(visible, size * size / 2) << size;
  }
  EXPECT_GT(VisiblePixels(style->standardIcon(QStyle::SP_MessageBoxCritical), 32), 0);
}
