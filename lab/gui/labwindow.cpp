/*
 * Builds the lab's main window and keeps its controls, pictures and calculations in step. A
 * changed control leads to recompute(), which sends the whole scene and both reconstructions'
 * settings to computer_; its finished signal brings showResult(), which fills the pictures, the
 * profile and the step slider. The step-by-step page has a second path: requestSteps() asks steps_
 * and showSteps() draws the answer. Both paths read the last good result from computer_.result(),
 * so a failed or cancelled job leaves the pictures as they were. Settings are read at the end of
 * construction and written on close.
 */
#include "labwindow.h"

#include "announcer.h"
#include "error.h"
#include "listaccessible.h"
#include "picturepanel.h"
#include "picturescalegroup.h"
#include "pictureview.h"
#include "profilechart.h"
#include "reconstructionsettingsbox.h"
#include "ui_reconstructionsettingsbox.h"
#include "windowgeometry.h"
#include "wrapawarewidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The object list's index doubles as the LabObject value, so this is also the row of the picture
// item, the last one.
constexpr int kPictureObject = static_cast<int>(LabObject::Picture);

// The letter is not translated because it is also part of the settings keys ("reconstructionA/"):
// changing it would lose the values users have saved.
QString PanelName(int panel) { return panel == 0 ? QStringLiteral("A") : QStringLiteral("B"); }

}  // namespace

// The order matters: the widgets come first, then the connections that use them, then the saved
// settings, and last the single recompute() that starts the first job with the signals already
// connected.
LabWindow::LabWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("Лаборатория реконструкции"));
  setObjectName(QStringLiteral("LabWindow"));
  ReadListsByTheirChoice();
  // Created before makeSettings(), which connects the drop-down lists to it.
  announcer_ = new Announcer(this);

  auto* dock = new QDockWidget(tr("Параметры"), this);
  // saveState() and restoreState() recognise a dock by its object name; under another name its
  // saved place would not be found.
  dock->setObjectName(QStringLiteral("settingsDock"));
  // The closable feature is left out, so the dock can be moved or floated but not closed, and the
  // controls stay reachable.
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* scroll = new QScrollArea(dock);
  QWidget* settings = makeSettings();
  scroll->setWidget(settings);
  // The dock is as wide as its controls; the pictures take the rest.
  scroll->setMinimumWidth(settings->sizeHint().width() +
                          scroll->verticalScrollBar()->sizeHint().width());
  scroll->setWidgetResizable(true);
  // Without a horizontal bar, controls wider than the view would be cut off. The minimum width
  // above prevents that, counting the vertical bar as well.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No stop of its own in the Tab order, where it would have no name: its controls take the
  // focus, and it scrolls to the one focused.
  scroll->setFocusPolicy(Qt::NoFocus);
  dock->setWidget(scroll);
  addDockWidget(Qt::LeftDockWidgetArea, dock);

  pages_ = new QTabWidget(this);
  pages_->addTab(makePicturesPage(), tr("&Картинки"));
  pages_->addTab(makeComparePage(), tr("&Сравнение"));
  // Kept in a member because requestSteps() compares it with the page on show.
  stepsPage_ = makeStepsPage();
  pages_->addTab(stepsPage_, tr("По &шагам"));
  // requestSteps() does nothing while another page is on show, so opening the steps page has to
  // ask for the pictures that were skipped.
  connect(pages_, &QTabWidget::currentChanged, this, &LabWindow::requestSteps);
  setCentralWidget(pages_);

  progress_ = new QProgressBar(this);
  progress_->setAccessibleName(tr("Ход вычисления"));
  progress_->setMaximumWidth(240);
  progress_->hide();
  statusBar()->addPermanentWidget(progress_);
  // Needs the pages, whose tab titles become the View menu, and must come before the handlers
  // below, which use cancelAction_.
  makeActions();
  // Until a picture takes the focus, export and copy act on reconstruction A.
  current_ = reconstruction_;

  connect(&computer_, &LabComputer::started, this, [this] {
    cancelAction_->setEnabled(true);
    // Quick work ends before the bar would show; it appears only for work that takes a while.
    QTimer::singleShot(250, this, [this] {
      if (computer_.busy()) progress_->show();
    });
  });
  connect(&computer_, &LabComputer::progressRangeChanged, progress_, &QProgressBar::setRange);
  connect(&computer_, &LabComputer::progressChanged, progress_, &QProgressBar::setValue);
  connect(&computer_, &LabComputer::finished, this, &LabWindow::showResult);
  connect(&computer_, &LabComputer::failed, this, &LabWindow::showFailure);
  // Comes only when the user stops the work. A job replaced by a newer request does not get here,
  // so the bar and the cancel action stay as they are for the new job.
  connect(&computer_, &LabComputer::cancelled, this, [this] {
    progress_->hide();
    cancelAction_->setEnabled(false);
    statusBar()->showMessage(tr("Вычисление прервано"), 5000);
  });
  connect(&steps_, &StepComputer::finished, this, &LabWindow::showSteps);

  readSettings();
  recompute();
}

// The destructor of computer_ cancels the running job and waits for it, so closing may take as
// long as the job's current step.
LabWindow::~LabWindow() = default;

// Builds the dock's contents: the scene's controls and one box for each reconstruction. The values
// set here are only defaults, which readSettings() replaces with the saved ones.
QWidget* LabWindow::makeSettings() {
  // Has no parent yet: the scroll area takes ownership in setWidget().
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);

  auto* sceneBox = new QGroupBox(tr("Объект"), panel);
  auto* form = new QFormLayout(sceneBox);
  objectBox_ = new QComboBox(sceneBox);
  // The items must follow the order of LabObject, since scene() casts the index straight to it:
  // index 3, for example, is SheppLogan.
  objectBox_->addItems({tr("Три холма"), tr("Точка"), tr("Однородный диск"),
                        tr("Голова Шеппа–Логана"), tr("Картинка PNG…")});
  objectBox_->setAccessibleName(tr("Объект"));
  sizeField_ = new QSpinBox(sceneBox);
  sizeField_->setRange(kMinSize, kMaxSize);
  sizeField_->setSingleStep(32);
  sizeField_->setAccessibleName(tr("Размер сетки N"));
  // Typing a size recomputes once the number is complete, not at each digit.
  sizeField_->setKeyboardTracking(false);
  auto* objectLabel = new QLabel(tr("&Объект:"), sceneBox);
  objectLabel->setBuddy(objectBox_);
  auto* sizeLabel = new QLabel(tr("&Сетка N:"), sceneBox);
  sizeLabel->setBuddy(sizeField_);
  form->addRow(objectLabel, objectBox_);
  form->addRow(sizeLabel, sizeField_);
  layout->addWidget(sceneBox);

  for (int panelIndex = 0; panelIndex < kPanels; ++panelIndex) {
    boxes_[panelIndex] = new ReconstructionSettingsBox(panel);
    boxes_[panelIndex]->setTitle(tr("Реконструкция %1").arg(PanelName(panelIndex)));
    boxes_[panelIndex]->setAccessibleName(boxes_[panelIndex]->title());
    layout->addWidget(boxes_[panelIndex]);
    connect(boxes_[panelIndex], &ReconstructionSettingsBox::settingsChanged, this,
            &LabWindow::recompute);
  }
  // B starts as the cure beside A's blur: the same views, filtered.
  boxes_[0]->setSettings({180, LabMethod::BackProjection, LabFilter::Ramp, 1});
  // These values also serve as fallbacks: readSettings() starts from what each box holds and
  // replaces only what was stored.
  boxes_[1]->setSettings({180, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1});
  layout->addStretch(1);

  // `activated` comes only from the user's choice, not from setCurrentIndex(), so code that sets
  // the list calls recompute() itself. The picture item opens the dialog only while no picture is
  // known; after that it returns to the one already opened.
  connect(objectBox_, &QComboBox::activated, this, [this](int index) {
    if (index == kPictureObject && picturePath_.isEmpty()) return openPictureDialog();
    recompute();
  });
  // Unlike `activated`, this signal also follows setValue() from code, which is why setScene()
  // blocks it and readSettings() raises restoring_.
  connect(sizeField_, &QSpinBox::valueChanged, this, &LabWindow::recompute);
  // A screen reader does not speak a drop-down list's new item by itself.
  for (QComboBox* list : panel->findChildren<QComboBox*>()) {
    // findChildren() searches the whole tree under the panel, including lists inside the
    // reconstruction boxes, so the loop has to run after the boxes are made.
    connect(list, &QComboBox::activated, announcer_,
            [this, list] { announcer_->announce(list->currentText()); });
  }
  return panel;
}

// The pictures of all three pages are made here, so they share the same wiring: focus selects the
// picture for export and copy, and a chosen line goes to the profile.
PicturePanel* LabWindow::makePanel(const QString& title, bool diverging,
                                   PicturePanel::Figures figures) {
  auto* panel = new PicturePanel(
      title, diverging ? PicturePanel::Map::Diverging : PicturePanel::Map::Grey, figures, this);
  // current_ keeps the last focused picture after the focus moves on to a menu or a control, so
  // the commands there still know which one is meant.
  connect(panel->view(), &PictureView::focused, this, [this, panel] { current_ = panel; });
  connect(panel->view(), &PictureView::lineChosen, this, &LabWindow::chooseLine);
  return panel;
}

QWidget* LabWindow::makePicturesPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  object_ = makePanel(tr("Объект"), false);
  sinogram_ = makePanel(tr("Синограмма A"), false);
  // The sinogram is bins by views, so its cells are named by sample and projection.
  sinogram_->setCellWords(tr("отсчёт"), tr("проекция"));
  // A's figures stand beside it: under it, they would take a line from the height that the
  // object above it shares, and the three pictures would be drawn smaller.
  reconstruction_ = makePanel(tr("Реконструкция A"), false, PicturePanel::Figures::Beside);
  // The difference is reconstruction minus object and so has both signs, hence the diverging map
  // where the others are grey.
  difference_ = makePanel(tr("Разность A − объект"), true);
  grid->addWidget(object_, 0, 0);
  grid->addWidget(sinogram_, 0, 1);
  grid->addWidget(reconstruction_, 1, 0);
  grid->addWidget(difference_, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  // The object, its reconstruction and their difference are compared cell for cell; the
  // sinogram's cells are bins and views, not the grid's.
  auto* scale = new PictureScaleGroup(page);
  for (PicturePanel* panel : {object_, reconstruction_, difference_}) scale->add(panel->view());
  return page;
}

QWidget* LabWindow::makeComparePage() {
  auto* splitter = new QSplitter(Qt::Vertical);
  // The splitter gives the pictures at least the height their wrapped titles take.
  auto* pictures = new WrapAwareWidget(splitter);
  auto* row = new QHBoxLayout(pictures);
  auto* scale = new PictureScaleGroup(pictures);
  for (int panel = 0; panel < kPanels; ++panel) {
    compare_[panel] = makePanel(tr("Реконструкция %1").arg(PanelName(panel)), false);
    row->addWidget(compare_[panel], 1);
    scale->add(compare_[panel]->view());
  }
  profile_ = new ProfileChart(splitter);
  profile_->setAccessibleName(tr("Профиль"));
  splitter->addWidget(pictures);
  splitter->addWidget(profile_);
  // The pictures and the profile share the height at about 3 to 2, until the user drags the
  // handle.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  // On a short screen (1920 x 1080 at 200 % leaves some 460 pixels) the page scrolls, rather than
  // the window growing past the screen's edge: the profile keeps the height its axes need.
  auto* page = new QScrollArea;
  page->setWidget(splitter);
  page->setWidgetResizable(true);
  page->setFrameShape(QFrame::NoFrame);
  page->setFocusPolicy(Qt::NoFocus);
  return page;
}

QWidget* LabWindow::makeStepsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* sliderRow = new QHBoxLayout;
  auto* sliderLabel = new QLabel(tr("Пока&заны проекции:"), page);
  stepSlider_ = new QSlider(Qt::Horizontal, page);
  // A placeholder until the first result sets the range to A's views. Since the value equals the
  // maximum here, showResult() takes the slider as full and moves it to the end, to 180 for 180
  // views.
  stepSlider_->setRange(1, 1);
  stepSlider_->setAccessibleName(tr("Число показанных проекций"));
  sliderLabel->setBuddy(stepSlider_);
  stepLabel_ = new QLabel(page);
  sliderRow->addWidget(sliderLabel);
  sliderRow->addWidget(stepSlider_, 1);
  sliderRow->addWidget(stepLabel_);
  layout->addLayout(sliderRow);
  auto* pictures = new QHBoxLayout;
  stepSum_ = makePanel(tr("Сумма показанных проекций"), false);
  stepSmear_ = makePanel(tr("Последняя проекция, размазанная по сетке"), false);
  pictures->addWidget(stepSum_, 1);
  pictures->addWidget(stepSmear_, 1);
  layout->addLayout(pictures, 1);
  auto* scale = new PictureScaleGroup(page);
  scale->add(stepSum_->view());
  scale->add(stepSmear_->view());
  connect(stepSlider_, &QSlider::valueChanged, this, &LabWindow::requestSteps);
  return page;
}

// The toolbar holds the same QAction objects as the menus, so enabling or disabling one changes it
// in both places.
void LabWindow::makeActions() {
  QMenu* file = menuBar()->addMenu(tr("&Файл"));
  QAction* open =
      file->addAction(tr("&Открыть картинку PNG…"), this, &LabWindow::openPictureDialog);
  open->setShortcut(QKeySequence::Open);
  QAction* save = file->addAction(tr("&Экспорт…"), this, &LabWindow::exportDialog);
  save->setShortcut(QKeySequence::Save);
  file->addSeparator();
  QAction* quit = file->addAction(tr("В&ыход"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* edit = menuBar()->addMenu(tr("&Правка"));
  QAction* copy = edit->addAction(tr("&Копировать картинку"), this, &LabWindow::copyPicture);
  copy->setShortcut(QKeySequence::Copy);

  // The pages from the keyboard whatever the layout: Ctrl+1, Ctrl+2, Ctrl+3.
  QMenu* view = menuBar()->addMenu(tr("В&ид"));
  for (int page = 0; page < pages_->count(); ++page) {
    // The tab's text goes to the menu with its ampersand, which marks the access key there too;
    // the announcement removes it, so "&Картинки" is spoken as "Картинки".
    QAction* show = view->addAction(pages_->tabText(page), this, [this, page] {
      pages_->setCurrentIndex(page);
      // The focus stays where it was: the page shown is said.
      announcer_->announce(QString(pages_->tabText(page)).remove(QLatin1Char('&')));
    });
    show->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)));
  }

  QMenu* compute = menuBar()->addMenu(tr("&Вычисление"));
  // This only asks. The worker stops at its next step, and the `cancelled` handler then resets the
  // bar and this action.
  cancelAction_ = compute->addAction(tr("&Прервать"), this, [this] { computer_.cancel(); });
  cancelAction_->setShortcut(Qt::Key_Escape);
  // Enabled from `started` until the job finishes, fails or is cancelled, so Escape does nothing
  // here while the lab is idle.
  cancelAction_->setEnabled(false);

  QMenu* help = menuBar()->addMenu(tr("&Справка"));
  help->addAction(tr("&О программе"), this, &LabWindow::about);

  QToolBar* tools = addToolBar(tr("Действия"));
  tools->setObjectName(QStringLiteral("actions"));
  tools->addAction(open);
  tools->addAction(save);
  tools->addAction(copy);
  tools->addAction(cancelAction_);
}

// picturePath_ is kept when another object is chosen, which lets the user come back to the picture
// without the dialog.
Scene LabWindow::scene() const {
  return {static_cast<LabObject>(objectBox_->currentIndex()), picturePath_, sizeField_->value()};
}

// setValue() would start a job of its own through valueChanged, so the size field is blocked and
// one recompute() covers both changes. The field limits the size to its range: 2000 becomes 1024.
void LabWindow::setScene(LabObject object, int size) {
  const QSignalBlocker blockSize(sizeField_);
  objectBox_->setCurrentIndex(static_cast<int>(object));
  sizeField_->setValue(size);
  recompute();
}

// Sends everything each time and leaves it to LabComputer to find what can be reused. With both
// panels at 180 views, a new filter for B keeps the object, reconstruction A and A's sinogram, and
// only B is reconstructed again.
void LabWindow::recompute() {
  // Two cases are skipped: settings being restored, when each control would start a job, and a
  // signal from the first box before the last one exists.
  if (restoring_ || !boxes_[kPanels - 1]) return;
  LabRequest request;
  request.scene = scene();
  for (int panel = 0; panel < kPanels; ++panel) request.settings[panel] = boxes_[panel]->settings();
  computer_.request(request);
}

// For a picture this gives the file name without its folder; for the other objects, the list's own
// text.
QString LabWindow::objectDescription() const {
  const Scene current = scene();
  const QString name = current.object == LabObject::Picture
                           ? tr("картинка %1").arg(QFileInfo(current.picturePath).fileName())
                           : objectBox_->currentText();
  return tr("%1, N = %2").arg(name).arg(current.size);
}

// RMSE has four significant digits, as its scale varies: 0.056789 gives 0.05679. PSNR has two
// decimals and SSIM four. The decimal sign follows the default locale.
QStringList LabWindow::figuresText(const lab::Metrics& figures) const {
  const QLocale locale;
  return {tr("RMSE %1").arg(locale.toString(figures.rmse, 'g', 4)),
          tr("PSNR %1 дБ").arg(locale.toString(figures.psnr, 'f', 2)),
          tr("SSIM %1").arg(locale.toString(figures.ssim, 'f', 4))};
}

// LabComputer stores the result before it emits `finished`, so updateProfile() and requestSteps(),
// called from here, already read the new one.
void LabWindow::showResult(const LabResult& result) {
  // The bar showed only if the user waited: then the end is said; quick work's end is not, where
  // each arrow through a list would say it again over the list's own speech.
  const bool waited = !progress_->isHidden();
  // Must come after `waited` is read, as that looks at whether the bar is hidden.
  progress_->hide();
  cancelAction_->setEnabled(false);
  const QString objectText = objectDescription();
  object_->show(*result.object, tr("Объект: %1").arg(objectText));
  for (int panel = 0; panel < kPanels; ++panel) {
    // Safe to dereference: a job delivers either the object with both reconstructions or an error,
    // and errors go to showFailure().
    const Reconstruction& reconstruction = *result.reconstructions[panel];
    const QString settings = Describe(reconstruction.settings);
    const QStringList figures = figuresText(reconstruction.figures);
    const QString figuresLine = figures.join(QStringLiteral("   "));
    const QString description =
        tr("Реконструкция %1: %2; %3; %4").arg(PanelName(panel), objectText, settings, figuresLine);
    compare_[panel]->setTitle(tr("Реконструкция %1: %2").arg(PanelName(panel), settings));
    compare_[panel]->show(reconstruction.image, description);
    compare_[panel]->setFigures(figures);
    // The pictures page shows A alone, with its sinogram and its difference from the object; B
    // appears only on the comparison page.
    if (panel == 0) {
      sinogram_->show(
          *reconstruction.sinogram,
          tr("Синограмма: %1; проекций: %2").arg(objectText).arg(reconstruction.settings.views));
      reconstruction_->setTitle(compare_[0]->title());
      reconstruction_->show(reconstruction.image, description);
      reconstruction_->setFigures(figures);
      difference_->show(
          reconstruction.difference,
          tr("Разность реконструкции A и объекта: %1; %2").arg(settings, figuresLine));
    }
  }
  updateProfile();
  // The step slider runs over A's views; it keeps its place when they stay the same.
  const int views = result.reconstructions[0]->settings.views;
  // Read before setRange(), which may itself move the value. A slider at 180 of 180 goes to 360
  // when A gets 360 views; one at 40 of 180 stays at 40, or drops to 30 if only 30 views remain.
  const bool full = stepSlider_->value() == stepSlider_->maximum();
  {
    // Blocked so that changing the range and the value does not request the steps once or twice
    // before the call below.
    const QSignalBlocker block(stepSlider_);
    stepSlider_->setRange(1, views);
    if (full) stepSlider_->setValue(views);
  }
  // Called directly because the slider was blocked, and because a new filter changes the step
  // pictures even when the slider's value stays the same.
  requestSteps();
  statusBar()->clearMessage();
  if (waited) {
    statusBar()->showMessage(tr("Вычисление закончено"), 5000);
    announcer_->announce(
        tr("Вычисление закончено. %1")
            .arg(figuresText(result.reconstructions[0]->figures).join(QStringLiteral("; "))));
  }
}

// computer_.result() still holds the last good result, so the pictures, the profile and the steps
// go on showing it. The bar is hidden first because the message box blocks until it is closed.
void LabWindow::showFailure(const QString& message) {
  progress_->hide();
  cancelAction_->setEnabled(false);
  QMessageBox::warning(this, windowTitle(), message);
}

// Called when the slider moves, the page changes or a result arrives. Before the first result
// there is nothing to show; after it, the label is updated even when the page is hidden, so it is
// right when the page opens.
void LabWindow::requestSteps() {
  const auto& reconstruction = computer_.result().reconstructions[0];
  if (!reconstruction) return;
  stepLabel_->setText(tr("%1 из %2").arg(stepSlider_->value()).arg(stepSlider_->maximum()));
  // The steps are back-projected only while their page is shown.
  if (pages_->currentWidget() != stepsPage_) return;
  // The steps always follow reconstruction A: its sinogram and its settings.
  steps_.request({reconstruction->sinogram, reconstruction->settings, stepSlider_->value()});
}

// `shown` comes with the pictures instead of being read from the slider, which may have moved on
// while they were computed.
void LabWindow::showSteps(int shown, const StepPictures& pictures) {
  const auto& reconstruction = computer_.result().reconstructions[0];
  if (!reconstruction) return;
  const QString settings = Describe(reconstruction->settings);
  stepSum_->show(pictures.sum, tr("Сумма первых %1 проекций из %2; %3")
                                   .arg(shown)
                                   .arg(reconstruction->settings.views)
                                   .arg(settings));
  stepSmear_->show(pictures.smear, tr("Проекция %1, размазанная по сетке").arg(shown));
}

// The line is remembered, so the profile stays on it through later results as long as it fits the
// grid.
void LabWindow::chooseLine(Qt::Orientation orientation, int index) {
  lineOrientation_ = orientation;
  lineIndex_ = index;
  updateProfile();
}

// One check of the object is enough, because a stored result always has both reconstructions too.
void LabWindow::updateProfile() {
  const LabResult& result = computer_.result();
  if (!result.object) return;
  const int size = result.object->rows;
  if (lineIndex_ < 0 || lineIndex_ >= size) {
    lineOrientation_ = Qt::Horizontal;
    lineIndex_ = size / 2;
  }
  // Marks the line only in pictures of the arrays that the profile draws: the object and the two
  // reconstructions, A being on two pages.
  for (PicturePanel* panel : {object_, reconstruction_, compare_[0], compare_[1]}) {
    panel->view()->setMarkedLine(lineOrientation_, lineIndex_);
  }
  // The two lists run in parallel: each name belongs to the array at the same position.
  profile_->showProfile(
      lineOrientation_, lineIndex_,
      {result.object.get(), &result.reconstructions[0]->image, &result.reconstructions[1]->image},
      {tr("объект"), tr("реконструкция A"), tr("реконструкция B")});
}

// Returns false, after a message, when the picture cannot be read. The array read here is dropped:
// the job started by recompute() makes its own on the worker.
bool LabWindow::openPicture(const QString& path) {
  Scene candidate = scene();
  candidate.object = LabObject::Picture;
  candidate.picturePath = path;
  try {
    // Read once here, so that a file the library refuses changes nothing in the window.
    MakeObject(candidate);
  } catch (const std::exception& error) {
    QMessageBox::warning(
        this, windowTitle(),
        tr("Картинка %1 не открыта: %2").arg(path, QString::fromUtf8(error.what())));
    return false;
  }
  // The path and the list's index are both set before recompute(), because scene() reads them
  // together.
  picturePath_ = path;
  objectBox_->setItemText(kPictureObject, tr("Картинка %1").arg(QFileInfo(path).fileName()));
  objectBox_->setCurrentIndex(kPictureObject);
  recompute();
  return true;
}

void LabWindow::openPictureDialog() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Открыть картинку"), QString(),
                                                    tr("Картинки PNG (*.png)"));
  if (!path.isEmpty()) openPicture(path);
  // A cancelled dialog leaves the object as it was.
  if (picturePath_.isEmpty() && objectBox_->currentIndex() == kPictureObject) {
    // Reached when the picture item was chosen in the list but no picture was opened. The list
    // returns to the object of the last result, or to the default Shepp–Logan head before the
    // first one. No job starts, as setCurrentIndex() does not emit `activated`.
    objectBox_->setCurrentIndex(static_cast<int>(computer_.result().request.scene.object));
  }
}

// Returns false when there is nothing to write yet or when writing fails; only a failure shows a
// message. Both the values and the drawn picture are passed, and `kind` tells which to write.
bool LabWindow::exportCurrent(const QString& path, ExportKind kind) {
  if (!current_ || current_->values().rows == 0) return false;
  try {
    ExportPicture(path, kind, current_->values(), current_->view()->picture());
  } catch (const std::exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
    return false;
  }
  statusBar()->showMessage(tr("Записано: %1").arg(path), 5000);
  return true;
}

void LabWindow::exportDialog() {
  if (!current_) return;
  const QString array = tr("Массив: NumPy .npy, CSV .csv или серая PNG (*.npy *.csv *.png)");
  const QString shown = tr("Картинка как на экране, клетка на пиксель (*.png)");
  const QString enlarged = tr("Картинка, увеличенная, со шкалой (*.png)");
  QString chosen = array;
  // The dialog reports the chosen format as the filter's text, so the kind is found by comparing
  // with the same translated strings. Any other text counts as the array, the filter offered
  // first.
  const QString path = QFileDialog::getSaveFileName(
      this, tr("Экспорт: %1").arg(current_->title()), QString(),
      QStringList{array, shown, enlarged}.join(QStringLiteral(";;")), &chosen);
  if (path.isEmpty()) return;
  exportCurrent(path, chosen == enlarged ? ExportKind::EnlargedPicture
                      : chosen == shown  ? ExportKind::Picture
                                         : ExportKind::Array);
}

// Copies the drawn picture, not the array's values. The null check covers a panel that has not
// been given a picture yet.
void LabWindow::copyPicture() {
  if (current_ && !current_->view()->picture().isNull()) {
    QApplication::clipboard()->setImage(current_->view()->picture());
    statusBar()->showMessage(tr("Скопировано: %1").arg(current_->title()), 3000);
  }
}

void LabWindow::about() {
  QMessageBox::about(
      this, tr("О программе"),
      tr("<p><b>Лаборатория реконструкции</b></p>"
         "<p>Объект, его синограмма и реконструкция обратным проецированием, свёрткой с "
         "обратным проецированием или SART; две реконструкции рядом, профиль, сложение "
         "проекций по шагам, ошибки RMSE, PSNR и SSIM.</p>"));
}

void LabWindow::readSettings() {
  // Holds back recompute() while the controls are filled one by one; the constructor starts a
  // single job afterwards.
  restoring_ = true;
  QSettings settings;
  restoreState(settings.value(QStringLiteral("window/state")).toByteArray());
  const int object = settings.value(QStringLiteral("scene/object"), 3).toInt();
  // The picture item is refused along with numbers out of range, since no path is stored for it: 4
  // or -1 becomes 3, the Shepp–Logan head.
  objectBox_->setCurrentIndex(object >= 0 && object < kPictureObject ? object : 3);
  sizeField_->setValue(settings.value(QStringLiteral("scene/size"), 256).toInt());
  for (int panel = 0; panel < kPanels; ++panel) {
    const QString key = QStringLiteral("reconstruction%1/").arg(PanelName(panel));
    ReconstructionSettings values = boxes_[panel]->settings();
    values.views = settings.value(key + QStringLiteral("views"), values.views).toInt();
    // Limits the stored number to LabMethod's values before the cast: 7 becomes 2, Sart. A method
    // added to the enum needs a higher bound here.
    values.method = static_cast<LabMethod>(std::clamp(
        settings.value(key + QStringLiteral("method"), static_cast<int>(values.method)).toInt(), 0,
        2));
    // The same for LabFilter, whose values run from 0 to 4.
    values.filter = static_cast<LabFilter>(std::clamp(
        settings.value(key + QStringLiteral("filter"), static_cast<int>(values.filter)).toInt(), 0,
        4));
    values.iterations =
        settings.value(key + QStringLiteral("iterations"), values.iterations).toInt();
    boxes_[panel]->setSettings(values);
  }
  // Fails when nothing is stored, as on the first start. It comes after restoreState() because
  // both branches use the window's minimum size, which depends on how the docks are laid out.
  if (restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray())) {
    keepRestoredInside();
  } else {
    placeFirstTime();
  }
  restoring_ = false;
}

void LabWindow::placeFirstTime() {
  const FirstGeometry first = FirstWindowGeometry({1180, 820}, minimumWindowSize(),
                                                  screen()->availableGeometry(), windowFrame());
  resize(first.size);
  // Without a place, the position is left to the window system.
  if (first.place) move(*first.place);
}

void LabWindow::keepRestoredInside() {
  // The size of a maximised or full-screen window is the system's to set, so it is not adjusted.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect inside = RestoredWindowGeometry(geometry(), minimumWindowSize(),
                                              screen()->availableGeometry(), windowFrame());
  if (inside != geometry()) setGeometry(inside);
}

// Takes the larger of the layout's need and the explicit minimum in each direction: 900 × 600 and
// 1000 × 500 give 1000 × 600.
QSize LabWindow::minimumWindowSize() const { return minimumSizeHint().expandedTo(minimumSize()); }

// The real frame is known only once the native window exists and the system has framed it. During
// construction that is not yet so, and an allowance stands in for it.
QMargins LabWindow::windowFrame() const {
  const QWindow* window = windowHandle();
  return window && !window->frameMargins().isNull() ? window->frameMargins() : FrameAllowance();
}

// The keys must match those in readSettings().
void LabWindow::writeSettings() const {
  QSettings settings;
  settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
  settings.setValue(QStringLiteral("window/state"), saveState());
  // A picture is not reopened at the next start: its file may be gone.
  const Scene current = scene();
  // With a picture open, the key keeps its earlier value, so the next start shows the object
  // stored before it.
  if (current.object != LabObject::Picture) {
    settings.setValue(QStringLiteral("scene/object"), static_cast<int>(current.object));
  }
  settings.setValue(QStringLiteral("scene/size"), current.size);
  for (int panel = 0; panel < kPanels; ++panel) {
    const QString key = QStringLiteral("reconstruction%1/").arg(PanelName(panel));
    const ReconstructionSettings values = boxes_[panel]->settings();
    settings.setValue(key + QStringLiteral("views"), values.views);
    // Enums are stored as numbers, so reordering LabMethod or LabFilter would change the meaning
    // of settings already saved.
    settings.setValue(key + QStringLiteral("method"), static_cast<int>(values.method));
    settings.setValue(key + QStringLiteral("filter"), static_cast<int>(values.filter));
    settings.setValue(key + QStringLiteral("iterations"), values.iterations);
  }
}

void LabWindow::closeEvent(QCloseEvent* event) {
  writeSettings();
  // Does not wait here; the job is told to stop early, so that the wait in the computer's
  // destructor is short.
  computer_.cancel();
  event->accept();
}
