#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRect>
#include <QString>

#include "mainwindowfixture.h"
#include "scaling.h"

namespace {

struct TExpectedControl {
  const char* name;
  QRect bounds;  // for labels only the corner: they size themselves to their text
  const char* anchors;
};

QString AnchorText(const TAnchors& a) {
  QStringList parts;
  if (a.Left) parts << "akLeft";
  if (a.Top) parts << "akTop";
  if (a.Right) parts << "akRight";
  if (a.Bottom) parts << "akBottom";
  return parts.join(',');
}

void ExpectControls(std::initializer_list<TExpectedControl> table) {
  for (const TExpectedControl& c : table) {
    auto* widget = Form1->findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    TControl* control = AsControl(widget);
    ASSERT_NE(control, nullptr) << c.name;
    if (auto* label = dynamic_cast<TLabel*>(widget)) {
      const QFontMetrics metrics(label->font());
      const QString text = label->Caption().isEmpty() ? " " : label->Caption();
      EXPECT_EQ(widget->geometry(),
                QRect(c.bounds.topLeft(), QSize(metrics.horizontalAdvance(text), metrics.height())))
          << c.name;
    } else {
      EXPECT_EQ(widget->geometry(), c.bounds) << c.name;
    }
    EXPECT_EQ(AnchorText(control->Anchors()), c.anchors) << c.name;
  }
}

TEST_F(MainWindow, LoadsTheLayoutUnscaledAtTheDesignResolution) {
  Load(TScreenMetrics{144, 19});
  EXPECT_EQ(Form1->font().pixelSize(), 16);
  EXPECT_EQ(Form1->centralWidget()->size(), QSize(807, 461));
  EXPECT_EQ(Form1->pos(), QPoint(289, 252));
  ExpectControls({
      {"GroupBox1", {8, 8, 385, 441}, "akLeft,akTop"},
      {"GrayView", {16, 22, 356, 356}, "akLeft,akTop"},
      {"Label2", {16, 384, 0, 0}, "akLeft,akBottom"},
      {"Label3", {16, 408, 0, 0}, "akLeft,akBottom"},
      {"Label4", {128, 384, 0, 0}, "akLeft,akBottom"},
      {"Label5", {128, 408, 0, 0}, "akLeft,akBottom"},
      {"Label1", {248, 384, 0, 0}, "akRight,akBottom"},
      {"ComboBox1", {240, 408, 129, 28}, "akRight,akBottom"},
      {"GroupBox2", {407, 8, 385, 441}, "akTop,akRight"},
      {"RecPic", {16, 22, 356, 356}, "akLeft,akTop"},
      {"Button1", {208, 392, 161, 41}, "akRight,akBottom"},
      {"RadioButton1", {16, 384, 153, 25}, "akLeft,akBottom"},
      {"RadioButton2", {16, 408, 129, 25}, "akLeft,akBottom"},
  });
}

TEST_F(MainWindow, ScalesTheLayoutByTheMeasuredTextHeightAt96Dpi) {
  // At 96 dpi the font is 11 pixels high; "0" measuring 13 pixels scales the layout by 13/20.
  Load(TScreenMetrics{96, 13});
  EXPECT_EQ(Form1->font().pixelSize(), 11);
  EXPECT_EQ(Form1->centralWidget()->size(), QSize(525, 300));
  EXPECT_EQ(Form1->pos(), QPoint(289, 252));
  ExpectControls({
      {"GroupBox1", {5, 5, 250, 287}, "akLeft,akTop"},
      {"GrayView", {10, 14, 356, 356}, "akLeft,akTop"},  // MakePicture sets 356 x 356
      {"Label2", {10, 250, 0, 0}, "akLeft,akBottom"},
      {"Label3", {10, 265, 0, 0}, "akLeft,akBottom"},
      {"Label4", {83, 250, 0, 0}, "akLeft,akBottom"},
      {"Label5", {83, 265, 0, 0}, "akLeft,akBottom"},
      {"Label1", {161, 250, 0, 0}, "akRight,akBottom"},
      {"ComboBox1", {156, 265, 84, 18}, "akRight,akBottom"},
      {"GroupBox2", {265, 5, 250, 287}, "akTop,akRight"},
      {"RecPic", {10, 14, 356, 356}, "akLeft,akTop"},
      {"Button1", {135, 255, 105, 26}, "akRight,akBottom"},
      {"RadioButton1", {10, 250, 100, 16}, "akLeft,akBottom"},
      {"RadioButton2", {10, 265, 84, 16}, "akLeft,akBottom"},
  });
}

TEST_F(MainWindow, MeasuresTheTextHeightInTheScaledFont) {
  Load(TScreenMetrics{96, 0});
  const int measured = QFontMetrics(Form1->font()).height();
  const TLayoutScale scale = LayoutScale(96, 144, measured, 20);
  EXPECT_EQ(Form1->GroupBox1->geometry(),
            QRect(scale.Apply(8), scale.Apply(8), scale.Apply(393) - scale.Apply(8),
                  scale.Apply(449) - scale.Apply(8)));
}

}  // namespace
