// The window's wiring: what a setting changes is what the library computes for it and what the
// panels show; export writes the library's arrays; a picture the library refuses changes nothing.
#include "labwindowtesting.h"

#include "announcer.h"
#include "labtranslations.h"

#include "array_io.h"
#include "objects.h"
#include "picturepanel.h"
#include "pictureview.h"
#include "profilechart.h"
#include "projection.h"
#include "reconstruction.h"
#include "reconstructionsettingsbox.h"
#include "ui_reconstructionsettingsbox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

lab::Image Expected(const ReconstructionSettings& settings, int size) {
  const lab::Sinogram sinogram =
      lab::Project({lab::ObjectKind::kSheppLogan, {}}, size, settings.views);
  switch (settings.method) {
    case LabMethod::BackProjection:
      return lab::Backproject(sinogram);
    case LabMethod::FilteredBackProjection: {
      const lab::Filter filters[] = {lab::Filter::kRamp, lab::Filter::kSheppLogan,
                                     lab::Filter::kCosine, lab::Filter::kHamming,
                                     lab::Filter::kHann};
      return lab::Fbp(sinogram, filters[static_cast<int>(settings.filter)]);
    }
    case LabMethod::Sart:
      return lab::Sart(sinogram, settings.iterations);
  }
  return {};
}

void ExpectSameArray(const lab::Array2D& actual, const lab::Array2D& expected) {
  ASSERT_EQ(actual.rows, expected.rows);
  ASSERT_EQ(actual.cols, expected.cols);
  for (std::size_t i = 0; i < expected.data.size(); ++i) {
    ASSERT_EQ(actual.data[i], expected.data[i]) << "at " << i;
  }
}

// Drives the box as a user does: the field, then the method and the filter lists.
void Choose(ReconstructionSettingsBox& box, const ReconstructionSettings& settings) {
  Ui::ReconstructionSettingsBox& ui = box.ui();
  ui.viewsField->setValue(settings.views);
  ui.methodBox->setCurrentIndex(static_cast<int>(settings.method));
  ui.filterBox->setCurrentIndex(static_cast<int>(settings.filter));
  ui.iterationsField->setValue(settings.iterations);
}

// What a screen reader hears from an announcer: its name each time it is shown (the offscreen
// platform has no accessibility bus to watch, so the test watches the notification itself).
class Heard : public QObject {
 public:
  explicit Heard(Announcer* announcer) { announcer->installEventFilter(this); }
  QStringList texts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      texts << QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name);
    }
    return false;
  }
};

struct SettingsCase {
  int panel;
  ReconstructionSettings settings;
};

class LabWindowSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(LabWindowSettings, PanelShowsTheLibrarysReconstructionForTheChosenSettings) {
  const SettingsCase& c = GetParam();
  auto window = FreshWindow();
  Choose(*window->settingsBox(c.panel), c.settings);
  Settle(*window);
  const lab::Image expected = Expected(c.settings, 64);
  ExpectSameArray(window->comparePanel(c.panel)->values(), expected);
  if (c.panel == 0) {
    ExpectSameArray(window->reconstructionPanel()->values(), expected);
    EXPECT_EQ(window->sinogramPanel()->values().cols, c.settings.views);
    const lab::Image object = lab::MakePhantom({lab::ObjectKind::kSheppLogan, {}}, 64);
    const lab::Array2D& difference = window->differencePanel()->values();
    for (std::size_t i = 0; i < object.data.size(); ++i) {
      ASSERT_DOUBLE_EQ(difference.data[i], expected.data[i] - object.data[i]);
    }
  }
  // The figures beside the picture are the library's for this reconstruction.
  const lab::Metrics figures =
      lab::Compare(lab::MakePhantom({lab::ObjectKind::kSheppLogan, {}}, 64), expected);
  EXPECT_TRUE(window->comparePanel(c.panel)->figures()->text().contains(
      QLocale().toString(figures.ssim, 'f', 4)))
      << window->comparePanel(c.panel)->figures()->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabWindowSettings,
    // The first two change only the method or the filter of the window's first settings (A:
    // back-projection, B: ramp, both 180 views), so that nothing but the changed one differs.
    ::testing::Values(SettingsCase{0, {180, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1}},
                      SettingsCase{1, {180, LabMethod::FilteredBackProjection, LabFilter::Hann, 1}},
                      SettingsCase{0, {6, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1}},
                      SettingsCase{0, {12, LabMethod::BackProjection, LabFilter::Ramp, 1}},
                      SettingsCase{1, {30, LabMethod::FilteredBackProjection, LabFilter::Hann, 1}},
                      SettingsCase{
                          1, {20, LabMethod::FilteredBackProjection, LabFilter::SheppLogan, 1}},
                      SettingsCase{1, {16, LabMethod::Sart, LabFilter::Ramp, 2}}));

TEST(LabWindow, ObjectAndGridChangeTheObjectShown) {
  auto window = FreshWindow();
  window->setScene(LabObject::Disc, 96);
  Settle(*window);
  ExpectSameArray(window->objectPanel()->values(),
                  lab::MakePhantom({lab::ObjectKind::kDisc, {}}, 96));
  EXPECT_EQ(window->comparePanel(1)->values().rows, 96);
}

TEST(LabWindow, ExportWritesTheLibrarysArrayAndTheCommandLinesPicture) {
  auto window = FreshWindow();
  Choose(*window->settingsBox(0), {6, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1});
  Settle(*window);
  window->reconstructionPanel()->view()->setFocus();
  QTemporaryDir dir;
  const lab::Image expected =
      Expected({6, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1}, 64);
  for (const char* name : {"a.npy", "a.csv"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(window->exportCurrent(path, ExportKind::Array));
    const lab::Array2D read = lab::ReadArray(path.toStdString());
    ASSERT_EQ(read.rows, 64);
    for (std::size_t i = 0; i < expected.data.size(); ++i) {
      ASSERT_NEAR(read.data[i], expected.data[i], 1e-12 * (1 + std::abs(expected.data[i]))) << name;
    }
  }
  // The grey PNG is byte for byte the one the library writes for the command line.
  const QString ours = dir.filePath(QStringLiteral("ours.png"));
  const QString theirs = dir.filePath(QStringLiteral("theirs.png"));
  ASSERT_TRUE(window->exportCurrent(ours, ExportKind::Array));
  lab::WriteArray(theirs.toStdString(), expected);
  EXPECT_EQ(QImage(ours), QImage(theirs));
  // The picture as shown: one pixel a cell; enlarged: a whole multiple with the bar beneath.
  const QString shown = dir.filePath(QStringLiteral("shown.png"));
  ASSERT_TRUE(window->exportCurrent(shown, ExportKind::Picture));
  EXPECT_EQ(QImage(shown).size(), QSize(64, 64));
  const QString enlarged = dir.filePath(QStringLiteral("big.png"));
  ASSERT_TRUE(window->exportCurrent(enlarged, ExportKind::EnlargedPicture));
  const QImage big(enlarged);
  EXPECT_EQ(big.width(), 1024);
  EXPECT_GT(big.height(), 1024);
  EXPECT_EQ(QColor(big.pixel(17 * 16 + 3, 20 * 16 + 3)).lightness(),
            QColor(QImage(shown).pixel(17, 20)).lightness());
  // Edit → Copy picture (Ctrl+C) puts the picture as shown on the clipboard.
  QApplication::clipboard()->clear();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->reconstructionPanel()->view()->setFocus();
  QTest::keyClick(window->reconstructionPanel()->view(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            QImage(shown).convertToFormat(QImage::Format_RGB32));
}

TEST(LabWindow, PictureTheLibraryRefusesGivesAMessageAndChangesNothing) {
  auto window = FreshWindow();
  const lab::Array2D before = window->objectPanel()->values();
  const Scene sceneBefore = window->scene();
  QTemporaryDir dir;
  const QString colour = dir.filePath(QStringLiteral("colour.png"));
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 30));
  ASSERT_TRUE(picture.save(colour));
  const QString garbage = dir.filePath(QStringLiteral("garbage.png"));
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  for (const QString& path : {colour, garbage, dir.filePath(QStringLiteral("missing.png"))}) {
    QString message;
    AnswerNextMessageBox(&message);
    EXPECT_FALSE(window->openPicture(path));
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    Settle(*window);
    EXPECT_EQ(window->scene(), sceneBefore);
    ExpectSameArray(window->objectPanel()->values(), before);
  }
}

TEST(LabWindow, GreyPictureBecomesTheObject) {
  auto window = FreshWindow();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("grey.png"));
  QImage picture(40, 40, QImage::Format_Grayscale8);
  picture.fill(0);
  for (int y = 10; y < 30; ++y) {
    for (int x = 15; x < 25; ++x) picture.setPixel(x, y, qRgb(255, 255, 255));
  }
  ASSERT_TRUE(picture.save(path));
  ASSERT_TRUE(window->openPicture(path));
  Settle(*window);
  ExpectSameArray(window->objectPanel()->values(),
                  lab::MakePhantom(lab::ParseObject(path.toStdString()), 64));
}

TEST(LabWindow, StepByStepSumsTheShownViewsAndEndsAtTheReconstruction) {
  auto window = FreshWindow();
  Choose(*window->settingsBox(0), {8, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1});
  Settle(*window);
  EXPECT_EQ(window->stepSumPanel()->values().rows, 0) << "stepped while the page was hidden";
  window->pages()->setCurrentIndex(2);
  Settle(*window);
  QSlider* slider = window->stepSlider();
  EXPECT_EQ(slider->maximum(), 8);
  EXPECT_EQ(slider->value(), 8);
  ExpectSameArray(window->stepSumPanel()->values(), window->reconstructionPanel()->values());

  slider->setValue(3);
  Settle(*window);
  lab::Sinogram sinogram = lab::Project({lab::ObjectKind::kSheppLogan, {}}, 64, 8);
  lab::Sinogram third(64, 8);
  for (int bin = 0; bin < 64; ++bin) {
    for (int view = 3; view < 8; ++view) sinogram(bin, view) = 0.0;
    third(bin, 2) = sinogram(bin, 2);
  }
  ExpectSameArray(window->stepSumPanel()->values(), lab::Fbp(sinogram, lab::Filter::kRamp));
  ExpectSameArray(window->stepSmearPanel()->values(), lab::Fbp(third, lab::Filter::kRamp));
}

TEST(LabWindow, ClickingARowPlotsItsProfileThroughObjectAndBothReconstructions) {
  auto window = FreshWindow();
  window->resize(1200, 900);
  window->show();
  QCoreApplication::processEvents();
  PictureView* view = window->comparePanel(1)->view();
  const QRectF area = view->pictureRect();
  ASSERT_FALSE(area.isEmpty());
  // The middle of cell (row 40, column 10).
  const QPoint point =
      QPointF(area.left() + (10.5 / 64) * area.width(), area.top() + (40.5 / 64) * area.height())
          .toPoint();
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
  // The read-out shows the clicked cell, also when the click gave the picture the focus.
  EXPECT_TRUE(window->comparePanel(1)->readout()->text().startsWith(
      QStringLiteral("строка 40, столбец 10: ")))
      << window->comparePanel(1)->readout()->text().toStdString();
  const lab::Array2D& b = window->comparePanel(1)->values();
  const auto* series = window->profile()->series(2);
  ASSERT_EQ(series->count(), 64);
  for (int col = 0; col < 64; ++col) ASSERT_EQ(series->at(col).y(), b(40, col));
  EXPECT_EQ(window->profile()->series(0)->at(5).y(), window->objectPanel()->values()(40, 5));

  // With Shift, the column.
  QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, point);
  for (int row = 0; row < 64; ++row) ASSERT_EQ(series->at(row).y(), b(row, 10));
}

TEST(LabWindow, PicturesOfOnePageAreDrawnAtOneSizeWhateverTheirPlaces) {
  auto window = FreshWindow();
  window->show();
  const std::vector<std::vector<PicturePanel*>> pages = {
      {window->objectPanel(), window->reconstructionPanel(), window->differencePanel()},
      {window->comparePanel(0), window->comparePanel(1)},
      {window->stepSumPanel(), window->stepSmearPanel()}};
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
    window->pages()->setCurrentIndex(page);
    Settle(*window);
    // Sizes step by 7 pixels, so that some fall where the places of the pictures, unequal by a
    // figures line or a colour scale, fit different factors.
    for (int width = 760; width <= 1300; width += 7) {
      window->resize(width, width * 3 / 4);
      QCoreApplication::processEvents();
      // The pictures are N x N: their widths say their sizes.
      const double drawn = pages[page][0]->view()->pictureRect().width();
      for (PicturePanel* panel : pages[page]) {
        ASSERT_EQ(panel->view()->pictureRect().width(), drawn)
            << panel->title().toStdString() << ", window width " << width;
      }
    }
  }
}

// A's figures stand beside its picture, where the width a square picture leaves over holds them,
// not under it, where they took a line from the height A shares with the object above it: the
// reconstruction is never the one picture of the Pictures page that holds the others' size down.
// The window 1200 x 734 is a 2400 x 1500 screen's at 192 dpi, maximised; on it, with its cells
// twice as large, N = 256 is drawn at twice its size.
TEST(LabWindow, FiguresBesideReconstructionATakeNoHeightFromThePictures) {
  auto window = FreshWindow(128);
  window->show();
  const PictureView* object = window->objectPanel()->view();
  const PictureView* reconstruction = window->reconstructionPanel()->view();
  const PictureView* difference = window->differencePanel()->view();
  ASSERT_FALSE(window->reconstructionPanel()->figures()->text().isEmpty());
  for (int height = 600; height <= 1000; height += 6) {
    window->resize(1200, height);
    QCoreApplication::processEvents();
    ASSERT_GE(reconstruction->fittingFactor(),
              std::min(object->fittingFactor(), difference->fittingFactor()))
        << "window height " << height;
  }
  window->resize(1200, 734);
  QCoreApplication::processEvents();
  for (const PictureView* view : {object, reconstruction, difference}) {
    EXPECT_EQ(view->pictureRect().width(), 2 * 128);
  }
}

// Whatever the read-out shows, by the pointer or the keyboard's cursor, no picture of the page
// moves or changes size: its line is kept when empty.
TEST(LabWindow, ReadOutFillingMovesNoPicture) {
  auto window = FreshWindow();
  window->resize(1200, 800);
  window->show();
  const std::vector<std::vector<PicturePanel*>> pages = {
      {window->objectPanel(), window->sinogramPanel(), window->reconstructionPanel(),
       window->differencePanel()},
      {window->comparePanel(0), window->comparePanel(1)},
      {window->stepSumPanel(), window->stepSmearPanel()}};
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
    // A picture focused on the page left would take the focus to the next page's first picture,
    // whose read-out would show the cursor's cell.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    window->pages()->setCurrentIndex(page);
    Settle(*window);
    // Where each picture is drawn in the window: left, top, width, height.
    const auto places = [&] {
      std::vector<std::array<double, 4>> rects;
      for (PicturePanel* panel : pages[page]) {
        const QRectF area =
            panel->view()->pictureRect().translated(panel->view()->mapTo(window.get(), QPoint()));
        rects.push_back({area.left(), area.top(), area.width(), area.height()});
      }
      return rects;
    };
    for (PicturePanel* panel : pages[page]) ASSERT_TRUE(panel->readout()->text().isEmpty());
    const auto empty = places();
    for (PicturePanel* panel : pages[page]) {
      const std::string name = panel->title().toStdString();
      PictureView* view = panel->view();
      QTest::mouseMove(view, view->pictureRect().center().toPoint());
      QCoreApplication::processEvents();
      ASSERT_FALSE(panel->readout()->text().isEmpty()) << name;
      EXPECT_EQ(places(), empty) << name << ", read-out under the pointer";
      QTest::mouseMove(view, QPoint(0, 0));
      view->setFocus();
      QTest::keyClick(view, Qt::Key_Right);
      QCoreApplication::processEvents();
      ASSERT_FALSE(panel->readout()->text().isEmpty()) << name;
      EXPECT_EQ(places(), empty) << name << ", read-out of the cursor";
    }
  }
}

TEST(LabWindow, CancelStopsLongWorkAndKeepsThePicturesShown) {
  auto window = FreshWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const lab::Array2D before = window->comparePanel(1)->values();
  Choose(*window->settingsBox(1), {720, LabMethod::Sart, LabFilter::Ramp, 50});
  ASSERT_TRUE(window->computer().busy());
  // Work that takes a while shows its progress, and the window keeps answering meanwhile.
  auto* progress = window->findChild<QProgressBar*>();
  ASSERT_NE(progress, nullptr);
  QTest::qWait(400);
  ASSERT_TRUE(window->computer().busy()) << "the work ended before the check";
  EXPECT_TRUE(progress->isVisible());
  EXPECT_GT(progress->maximum(), 0);
  QSignalSpy cancelled(&window->computer(), &LabComputer::cancelled);
  Heard heard(window->announcer());
  QTest::keyClick(window.get(), Qt::Key_Escape);
  Settle(*window);
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_FALSE(progress->isVisible());
  ExpectSameArray(window->comparePanel(1)->values(), before);
  // Work stopped is not said to have finished.
  EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Вычисление прервано"));
  EXPECT_EQ(heard.texts, QStringList()) << heard.texts.join(QLatin1Char('|')).toStdString();
}

// Work the user waited for, long enough for the progress bar to show, says once that it has
// finished and A's figures: to a screen reader, and its first words in the status bar. Quick
// work says nothing: arrowing through a list, the list's own speech would be drowned.
TEST(LabWindow, ScreenReaderHearsOnceThatWorkTheUserWaitedForHasFinished) {
  auto window = FreshWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* progress = window->findChild<QProgressBar*>();
  ASSERT_NE(progress, nullptr);
  const struct {
    ReconstructionSettings a;
    bool waited;
  } cases[] = {{{720, LabMethod::Sart, LabFilter::Ramp, 50}, true},
               {{6, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1}, false}};
  for (const auto& c : cases) {
    Heard heard(window->announcer());
    QSignalSpy finished(&window->computer(), &LabComputer::finished);
    Choose(*window->settingsBox(0), c.a);
    // Events run meanwhile, as in the program, so that the bar shows when its time comes.
    bool barShown = false;
    for (int round = 0; round < 6000 && finished.isEmpty(); ++round) {
      QTest::qWait(10);
      barShown = barShown || progress->isVisible();
    }
    ASSERT_EQ(finished.count(), 1);
    ASSERT_EQ(barShown, c.waited) << (c.waited ? "the long work ended before the bar showed"
                                               : "the quick work lasted till the bar showed");
    // Nothing more is said when the bar's time comes after quick work.
    QTest::qWait(400);
    const QLocale locale;
    const lab::Metrics& figures = window->computer().result().reconstructions[0]->figures;
    const QStringList expected =
        c.waited ? QStringList{QStringLiteral("Вычисление закончено. RMSE %1; PSNR %2 дБ; SSIM %3")
                                   .arg(locale.toString(figures.rmse, 'g', 4),
                                        locale.toString(figures.psnr, 'f', 2),
                                        locale.toString(figures.ssim, 'f', 4))}
                 : QStringList();
    EXPECT_EQ(heard.texts, expected) << heard.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->statusBar()->currentMessage(),
              c.waited ? QStringLiteral("Вычисление закончено") : QString());
  }
}

}  // namespace

// The window fits a screen of 960 x 540 (a 1920 x 1080 screen at 200 %) with a desktop's top bar
// and a title bar above it: 540 less some 80 pixels.
TEST(LabWindow, SmallestWindowFitsAScreenOf960By540) {
  auto window = FreshWindow();
  window->show();
  Settle(*window);
  const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
  EXPECT_LE(smallest.width(), 940);
  EXPECT_LE(smallest.height(), 460);
}

namespace {

// The label that names the panel's picture: the one whose buddy the picture is.
QLabel* TitleOf(const PicturePanel& panel) {
  for (QLabel* label : panel.findChildren<QLabel*>()) {
    if (label->buddy() == panel.view()) return label;
  }
  return nullptr;
}

// The whole of `widget` lies inside each widget that holds it up to `page`: in view, without
// scrolling.
void ExpectInView(const QWidget* widget, const QWidget* page) {
  for (const QWidget* holder = widget->parentWidget(); holder != page->parentWidget();
       holder = holder->parentWidget()) {
    const QRect place(widget->mapTo(holder, QPoint()), widget->size());
    EXPECT_TRUE(holder->rect().contains(place))
        << "at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
        << " outside its " << holder->metaObject()->className() << " of " << holder->width() << "x"
        << holder->height();
  }
}

}  // namespace

// In a window of the smallest height (at 192 dpi on 1920 x 1080, a screen of 960 x 540 of Qt's
// pixels), made narrower step by step to its smallest width, the title and the figures of each
// picture, wrapped to the width of its panel, show every one of their lines on every page, in
// Russian and in English. On the Comparison page the pictures keep the height their wrapped lines
// need, and no more: titles and figures stay in view, the profile below them scrolls.
class LabWindowTitles : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { RemoveTranslations(); }
};

TEST_P(LabWindowTitles, WrappedTitlesKeepAllTheirLinesDownToTheSmallestWindow) {
  InstallTranslations(QLocale(QString::fromLatin1(GetParam())));
  auto window = FreshWindow();
  // The longest titles: SART's iterations and filtered back-projection's filter named.
  Choose(*window->settingsBox(0), {180, LabMethod::Sart, LabFilter::Ramp, 10});
  Choose(*window->settingsBox(1),
         {180, LabMethod::FilteredBackProjection, LabFilter::SheppLogan, 1});
  window->show();
  Settle(*window);
  const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
  int mostLines = 0;
  // Each page is shown while the window narrows, as when its border is dragged.
  for (int page = 0; page < window->pages()->count(); ++page) {
    window->resize(smallest.width() + 500, smallest.height());
    window->pages()->setCurrentIndex(page);
    const QWidget* shown = window->pages()->currentWidget();
    const QList<PicturePanel*> panels = shown->findChildren<PicturePanel*>();
    ASSERT_FALSE(panels.isEmpty());
    for (const int wider : {500, 250, 120, 40, 0}) {
      window->resize(smallest.width() + wider, smallest.height());
      Settle(*window);
      for (const PicturePanel* panel : panels) {
        for (const QLabel* label : {TitleOf(*panel), panel->figures()}) {
          ASSERT_NE(label, nullptr);
          if (!label->isVisible()) continue;
          SCOPED_TRACE(label->text().toStdString() + ", window " + std::to_string(window->width()) +
                       " wide");
          const int needed = label->heightForWidth(label->width());
          mostLines = std::max(mostLines, needed / label->fontMetrics().lineSpacing());
          EXPECT_GE(label->height(), needed) << "at the width " << label->width();
          ExpectInView(label, shown);
        }
      }
    }
  }
  // The case is one of titles that wrap to several lines.
  EXPECT_GE(mostLines, 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, LabWindowTitles, ::testing::Values("ru_RU", "en_GB"));
