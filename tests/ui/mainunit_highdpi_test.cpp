#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>

#include "mainwindowfixture.h"

namespace {

// The resolutions the layouts see on desktops from 96 to 288 dpi: at 96, 120 and 144 dpi and,
// where Qt's scaling is turned off, at every one (Qt scales by whole factors, so with it 192, 240
// and 288 dpi come to layouts of 96, 120 and 96 dpi). The font is measured, as on a desktop.
constexpr int Resolutions[] = {96, 120, 144, 168, 192, 240, 288};

QString Where(const QWidget& w) {
  const QRect r = w.geometry();
  return QStringLiteral("%1 at %2, %3, %4 x %5")
      .arg(w.objectName())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height());
}

// Neither picture, nor its white bitmap within it, reaches under a control of its group box.
void ExpectPicturesClearOfControls(int ppi) {
  const QWidget* const pictures[] = {Form1->GrayView, Form1->RecPic};
  for (const QWidget* picture : pictures) {
    for (const QWidget* control : picture->parentWidget()->findChildren<QWidget*>()) {
      if (control == picture || control->parentWidget() != picture->parentWidget()) continue;
      EXPECT_FALSE(picture->geometry().intersects(control->geometry()))
          << ppi << " dpi: " << qPrintable(Where(*picture)) << " runs under "
          << qPrintable(Where(*control));
    }
  }
}

// Every caption fits its control: buttons and the list as wide as their text asks, the group
// boxes' titles within their boxes; labels size themselves to their text.
void ExpectNoTextClipped(int ppi) {
  for (const QAbstractButton* button : Form1->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(Form1)) continue;
    EXPECT_GE(button->width(), button->sizeHint().width())
        << ppi << " dpi: " << qPrintable(Where(*button)) << " clips \""
        << qPrintable(button->text()) << "\"";
    EXPECT_GE(button->height(), QFontMetrics(button->font()).height())
        << ppi << " dpi: " << qPrintable(Where(*button));
  }
  for (const QGroupBox* box : Form1->findChildren<QGroupBox*>()) {
    EXPECT_LT(QFontMetrics(box->font()).horizontalAdvance(box->title()), box->width())
        << ppi << " dpi: " << qPrintable(Where(*box));
  }
  const QComboBox& list = *Form1->ComboBox1;
  EXPECT_GE(list.height(), QFontMetrics(list.font()).height()) << ppi << " dpi";
}

TEST_F(MainWindow, NoPictureRunsUnderAControlAndNoTextIsClippedAtAnyResolution) {
  for (const int ppi : Resolutions) {
    Open(TScreenMetrics{ppi, 0});
    ExpectPicturesClearOfControls(ppi);
    ExpectNoTextClipped(ppi);
    // The reconstruction's bitmap is made at the picture's size at the first display.
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_LE(Form1->RecPic->Canvas()->Height(), Form1->RecPic->height()) << ppi << " dpi";
    TearDown();
  }
}

TEST_F(MainWindow, TheRuleKeepsItsNumbersUpTo144DpiAndScalesThemAbove) {
  // At 144 dpi and below the first display's layout is the rule's with its own numbers: the
  // offscreen frame of 2 pixels and the menu bar around the client area.
  struct Case {
    int ppi;
    bool scaled;
  } const cases[] = {{96, false}, {120, false}, {144, false}, {168, true}, {288, true}};
  for (const Case& c : cases) {
    Open(TScreenMetrics{c.ppi, 0});
    const int W = Form1->Width();
    const int H = Form1->Height();
    const int boxHeight = Form1->GroupBox1->height();
    EXPECT_EQ(c.scaled, boxHeight != H - 93) << c.ppi << " dpi";
    EXPECT_EQ(Form1->GroupBox1->width(), W / 2 - Form1->ScaleValue(24)) << c.ppi << " dpi";
    EXPECT_EQ(boxHeight, H - Form1->ScaleValue(93)) << c.ppi << " dpi";
    EXPECT_EQ(Form1->GroupBox2->x(), W / 2 - Form1->ScaleValue(1)) << c.ppi << " dpi";
    EXPECT_EQ(Form1->RecPic->height(), boxHeight - Form1->ScaleValue(85)) << c.ppi << " dpi";
    TearDown();
  }
}

}  // namespace
