#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "layoutexpectation.h"
#include "mainwindowfixture.h"

namespace {

// The layout as loaded, before the first display runs the resize rule.
TEST_F(MainWindow, LoadsTheLayoutUnscaledAtTheDesignResolution) {
  Load(TScreenMetrics{144, 19});
  ExpectLayout(*Form1, {289, 252}, {807, 461}, 16,
               {
                   {"GroupBox1", {8, 8, 385, 441}},
                   {"GrayView", {16, 22, 356, 356}},
                   {"Label2", {16, 384, 99, 20}, "akLeft,akBottom"},
                   {"Label3", {16, 408, 78, 20}, "akLeft,akBottom"},
                   {"Label4", {128, 384, 0, 20}, "akLeft,akBottom"},
                   {"Label5", {128, 408, 0, 20}, "akLeft,akBottom"},
                   {"Label1", {248, 384, 115, 20}, "akRight,akBottom"},
                   {"ComboBox1", {240, 408, 129, 28}, "akRight,akBottom"},
                   {"GroupBox2", {407, 8, 385, 441}, "akTop,akRight"},
                   {"RecPic", {16, 22, 356, 356}},
                   {"Button1", {208, 392, 161, 41}, "akRight,akBottom"},
                   {"RadioButton1", {16, 384, 153, 25}, "akLeft,akBottom"},
                   {"RadioButton2", {16, 408, 129, 25}, "akLeft,akBottom"},
               });
}

TEST_F(MainWindow, ScalesTheLayoutByTheTextHeightMeasuredInTheScaledFontAt96Dpi) {
  // At 96 dpi the window's font is 16 x 96 / 144 = 11 pixels high, and "0" measures 14 pixels
  // in it (20 in the design's 16-pixel font), so the layout scales by 14/20: left and top edges,
  // and right and bottom edges, each rounded half to even; widths and heights are their
  // differences. The position is never scaled; the pictures are 356 x 356 from the start.
  Load(TScreenMetrics{96, 0});
  ASSERT_EQ(QFontMetrics(Form1->font()).height(), 14) << "the test's font is not PT Sans";
  ExpectLayout(*Form1, {289, 252}, {565, 323}, 11,
               {
                   {"GroupBox1", {6, 6, 269, 308}},
                   {"GrayView", {11, 15, 356, 356}},
                   {"Label2", {11, 269, 69, 14}, "akLeft,akBottom"},
                   {"Label3", {11, 286, 55, 14}, "akLeft,akBottom"},
                   {"Label4", {90, 269, 0, 14}, "akLeft,akBottom"},
                   {"Label5", {90, 286, 0, 14}, "akLeft,akBottom"},
                   {"Label1", {174, 269, 80, 14}, "akRight,akBottom"},
                   {"ComboBox1", {168, 286, 90, 19}, "akRight,akBottom"},
                   {"GroupBox2", {285, 6, 269, 308}, "akTop,akRight"},
                   {"RecPic", {11, 15, 356, 356}},
                   {"Button1", {146, 274, 112, 29}, "akRight,akBottom"},
                   {"RadioButton1", {11, 269, 107, 17}, "akLeft,akBottom"},
                   {"RadioButton2", {11, 286, 91, 17}, "akLeft,akBottom"},
               });
}

TEST_F(MainWindow, AsksForTheLayoutsFaceByTheNameItIsInstalledUnder) {
  // The layout names "MS Sans Serif", shown in PT Sans; asking for PT Sans itself spares Qt the
  // sorting of every installed font for a family that is not installed.
  Load(TScreenMetrics{96, 0});
  // Qt keeps substitutions case-folded and matches families regardless of case.
  const QStringList families = Form1->font().families();
  ASSERT_EQ(families.size(), 1);
  EXPECT_EQ(families[0].compare(QStringLiteral("PT Sans"), Qt::CaseInsensitive), 0)
      << families[0].toStdString();
  EXPECT_EQ(QFontInfo(Form1->font()).family(), QStringLiteral("PT Sans"));
}

}  // namespace
