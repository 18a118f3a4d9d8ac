// The picture panel: square crisp pixels, one factor for the pictures side by side, the cell
// under the pointer, the keyboard's cell cursor and the read-out of the true value, told to a
// screen reader; the diverging map's colours.
#include "pictureview.h"
#include "announcer.h"
#include "colourmap.h"
#include "picturepanel.h"
#include "picturescalegroup.h"
#include "profilechart.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineSeries>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>

namespace {

lab::Array2D Ramp(int rows, int cols) {
  lab::Array2D a(rows, cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) a(r, c) = r * 1000 + c + 0.125;
  }
  return a;
}

struct FitCase {
  QSize widget;
  int cells;
  double cellPixels;  // The side of one cell on the screen.
};

class PictureViewFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureViewFit, CellsAreSquareAndWholePixelsWhenEnlarged) {
  const FitCase& c = GetParam();
  PictureView view;
  view.resize(c.widget);
  view.setPicture(QImage(c.cells, c.cells, QImage::Format_Grayscale8));
  const QRectF area = view.pictureRect();
  EXPECT_DOUBLE_EQ(area.width() / c.cells, c.cellPixels);
  EXPECT_DOUBLE_EQ(area.height() / c.cells, c.cellPixels);
  EXPECT_DOUBLE_EQ(area.center().x(), c.widget.width() / 2.0);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureViewFit,
                         ::testing::Values(FitCase{{400, 300}, 64, 4.0},     // 300 / 64 → 4
                                           FitCase{{300, 500}, 100, 3.0},    // 300 / 100 → 3
                                           FitCase{{200, 200}, 400, 0.5}));  // reduced to fit

// Two views of one group side by side on a shown window, in square places of the given sides.
struct SideBySide {
  SideBySide(int leftPlace, int rightPlace, int leftCells, int rightCells) {
    left->setGeometry(0, 0, leftPlace, leftPlace);
    right->setGeometry(leftPlace, 0, rightPlace, rightPlace);
    left->setPicture(QImage(leftCells, leftCells, QImage::Format_Grayscale8));
    right->setPicture(QImage(rightCells, rightCells, QImage::Format_Grayscale8));
    group.add(left);
    group.add(right);
    window.resize(leftPlace + rightPlace, std::max(leftPlace, rightPlace));
    window.show();
  }
  double cellPixels(const PictureView* view) const {
    return view->pictureRect().width() / view->picture().width();
  }

  QWidget window;
  PictureView* left = new PictureView(&window);
  PictureView* right = new PictureView(&window);
  PictureScaleGroup group{&window};
};

struct ShareCase {
  int leftPlace, rightPlace, leftCells, rightCells;
  bool rightHidden;
  double leftCell, rightCell;  // The side of one cell on the screen.
};

void PrintTo(const ShareCase& c, std::ostream* out) {
  *out << c.leftCells << " cells in " << c.leftPlace << " px beside " << c.rightCells
       << " cells in " << c.rightPlace << " px" << (c.rightHidden ? ", hidden" : "");
}

class PictureScaleGroupShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(PictureScaleGroupShare, PicturesOfOneSizeShareTheLargestFactorThatFitsEach) {
  const ShareCase& c = GetParam();
  SideBySide pair(c.leftPlace, c.rightPlace, c.leftCells, c.rightCells);
  if (c.rightHidden) pair.right->hide();
  EXPECT_DOUBLE_EQ(pair.cellPixels(pair.left), c.leftCell);
  if (!c.rightHidden) {
    EXPECT_DOUBLE_EQ(pair.cellPixels(pair.right), c.rightCell);
  }
  // The cells under the pointer follow the drawn size.
  const QRectF area = pair.left->pictureRect();
  EXPECT_EQ(pair.left->cellAt(area.topLeft() + QPointF(1.5, 1.5) * c.leftCell), QPoint(1, 1));
  EXPECT_EQ(pair.left->cellAt(area.bottomRight() + QPointF(0.5, 0.5)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureScaleGroupShare,
    ::testing::Values(ShareCase{192, 192, 64, 64, false, 3.0, 3.0},
                      // 189 / 64 fits 2 only: the left one, alone 3, is drawn at 2 beside it.
                      ShareCase{192, 189, 64, 64, false, 2.0, 2.0},
                      ShareCase{189, 192, 64, 64, false, 2.0, 2.0},
                      // Reduced: both at the right one's reduction.
                      ShareCase{200, 190, 256, 256, false, 190.0 / 256, 190.0 / 256},
                      // Pictures of other sizes keep their own factors.
                      ShareCase{192, 189, 64, 32, false, 3.0, 5.0},
                      // A hidden picture has no say.
                      ShareCase{192, 189, 64, 64, true, 3.0, 0.0}));

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(PictureScaleGroup, AViewsNewSizePictureOrVisibilityRepaintsTheOthers) {
  SideBySide pair(192, 192, 64, 64);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pair.window));
  PaintCounter counter(pair.left);
  const std::function<void()> changes[] = {
      [&] { pair.right->resize(150, 150); },
      [&] { pair.right->setPicture(QImage(64, 64, QImage::Format_Grayscale8)); },
      [&] { pair.right->hide(); }, [&] { pair.right->show(); }};
  for (const auto& change : changes) {
    counter.paints = 0;
    change();
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
  }
  EXPECT_DOUBLE_EQ(pair.cellPixels(pair.left), 2.0);
}

// A panel on the screen showing Ramp(10, 10).
std::unique_ptr<PicturePanel> ShownRamp() {
  auto panel = std::make_unique<PicturePanel>(QStringLiteral("Test"), PicturePanel::Map::Grey);
  panel->resize(300, 360);
  panel->show(Ramp(10, 10), QStringLiteral("ramp"));
  panel->QWidget::show();
  return panel;
}

TEST(PicturePanel, PointerAndKeyboardCursorReadOutTheCellsTrueValue) {
  auto shown = ShownRamp();
  PicturePanel& panel = *shown;
  PictureView* view = panel.view();
  const QRectF area = view->pictureRect();
  const double cell = area.width() / 10;
  QTest::mouseMove(view, QPoint(static_cast<int>(area.left() + 7.5 * cell),
                                static_cast<int>(area.top() + 2.5 * cell)));
  EXPECT_EQ(panel.readout()->text(), PicturePanel::tr("%1 %2, %3 %4: %5")
                                         .arg(PicturePanel::tr("строка"))
                                         .arg(2)
                                         .arg(PicturePanel::tr("столбец"))
                                         .arg(7)
                                         .arg(QStringLiteral("2007.1")));

  view->setFocus();
  QTest::keyClick(view, Qt::Key_Home);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_EQ(view->cursorCell(), QPoint(1, 2));
  EXPECT_TRUE(panel.readout()->text().endsWith(QStringLiteral(": 2001.1")))
      << panel.readout()->text().toStdString();
  // The cursor stops at the picture's edge.
  for (int i = 0; i < 15; ++i) QTest::keyClick(view, Qt::Key_Up);
  EXPECT_EQ(view->cursorCell(), QPoint(1, 0));
}

TEST(PicturePanel, ScreenReaderIsToldTheCellTheKeyboardMovesToNotTheOnesThePointerCrosses) {
  auto shown = ShownRamp();
  PicturePanel& panel = *shown;
  PictureView* view = panel.view();
  Announcer* announcer = panel.announcer();
  // Orca speaks a notification's name when it is shown (the offscreen platform has no
  // accessibility bus to watch, so the test looks at the notification itself).
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcer);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Notification);
  EXPECT_FALSE(announcer->isVisible());
  const QString row = PicturePanel::tr("строка");
  const QString column = PicturePanel::tr("столбец");
  view->setFocus();
  const struct {
    Qt::Key key;
    QString told;
  } steps[] = {{Qt::Key_Home, QStringLiteral("%1 0, %2 0: 0.125").arg(row, column)},
               {Qt::Key_Right, QStringLiteral("%1 0, %2 1: 1.125").arg(row, column)},
               {Qt::Key_Down, QStringLiteral("%1 1, %2 1: 1001.1").arg(row, column)}};
  for (const auto& step : steps) {
    QTest::keyClick(view, step.key);
    EXPECT_TRUE(announcer->isVisible());
    EXPECT_EQ(accessible->text(QAccessible::Name), step.told);
  }
  const QRectF area = view->pictureRect();
  QTest::mouseMove(view, area.center().toPoint());
  EXPECT_NE(panel.readout()->text(), steps[2].told);
  EXPECT_EQ(accessible->text(QAccessible::Name), steps[2].told);
}

TEST(ColourMap, DivergingIsWhiteAtZeroRedAboveBlueBelow) {
  lab::Array2D d(1, 3);
  d(0, 0) = -2.0;
  d(0, 1) = 0.0;
  d(0, 2) = 1.0;
  const QImage picture = DivergingPicture(d, MagnitudeOf(d));
  const QColor low = picture.pixelColor(0, 0);
  const QColor zero = picture.pixelColor(1, 0);
  const QColor high = picture.pixelColor(2, 0);
  EXPECT_EQ(zero, QColor(Qt::white));
  EXPECT_GT(low.blue(), low.red());
  EXPECT_GT(high.red(), high.blue());
  // +1 is half way to the red end, -2 the full blue end.
  EXPECT_EQ(low, DivergingColour(-1.0));
  EXPECT_EQ(high, DivergingColour(0.5));
}

TEST(ColourMap, GreyRunsFromMinimumToMaximum) {
  const QImage picture = GreyPicture(Ramp(2, 2), RangeOf(Ramp(2, 2)));
  EXPECT_EQ(qGray(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qGray(picture.pixel(1, 1)), 255);
}

TEST(ProfileChart, FollowsTheLightOrDarkPalette) {
  ProfileChart chart;
  const struct {
    QColor window;
    QChart::ChartTheme theme;
    QColor object;
  } cases[] = {{QColor(30, 30, 30), QChart::ChartThemeDark, Qt::white},
               {QColor(240, 240, 240), QChart::ChartThemeLight, Qt::black}};
  for (const auto& c : cases) {
    QPalette palette = chart.palette();
    palette.setColor(QPalette::Window, c.window);
    chart.setPalette(palette);
    EXPECT_EQ(chart.chart()->theme(), c.theme);
    EXPECT_EQ(chart.series(0)->pen().color(), c.object);
  }
}

}  // namespace
