#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "AboutUnit.h"
#include "aboutwindowfixture.h"

namespace {

// The icon has the small sizes title bars show, and its 16-pixel image is the drawing's: a clear
// corner and the dark red disc near the middle.
void ExpectProgramIcon(const QIcon& icon) {
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32))) << sizes.size();
  const QImage image = icon.pixmap(16, 16).toImage();
  ASSERT_EQ(image.size(), QSize(16, 16));
  EXPECT_LT(qAlpha(image.pixel(0, 0)), 0x20);
  const QRgb disc = image.pixel(6, 8);
  EXPECT_EQ(qAlpha(disc), 0xff);
  EXPECT_GT(qRed(disc), 2 * qGreen(disc));
  EXPECT_GT(qRed(disc), 2 * qBlue(disc));
}

TEST_F(AboutWindow, BothWindowsCarryTheProgramIconAndNameItsDesktopEntry) {
  Open();
  ExpectProgramIcon(Form1->windowIcon());
  ChooseAbout([] {
    ExpectProgramIcon(AboutForm->windowIcon());
    AboutForm->Close();
  });
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("tomography"));
}

}  // namespace
