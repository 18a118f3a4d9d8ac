#pragma once
// The lab's main window: the settings on the left (object and grid, then two reconstructions),
// the pictures in three pages (the pictures of reconstruction A, A and B side by side with the
// profile plot, step by step), File and Edit actions for opening a picture, export and copy.
// Work runs in LabComputer; the window only shows what it hands back.
#include "labcomputer.h"
#include "picturefile.h"
#include "picturepanel.h"
#include "stepcomputer.h"

#include <QMainWindow>

class Announcer;
class ProfileChart;
class QComboBox;
class QLabel;
class QProgressBar;
class QSlider;
class QSpinBox;
class QTabWidget;
class ReconstructionSettingsBox;

class LabWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit LabWindow(QWidget* parent = nullptr);
  ~LabWindow() override;

  Scene scene() const;
  // Sets the object (not a picture) and the grid, and recomputes.
  void setScene(LabObject object, int size);
  // Makes the PNG the object if the library accepts it; otherwise says why and changes nothing.
  bool openPicture(const QString& path);
  // Writes the current picture (the one last focused or clicked) as `kind` to `path`; says why
  // not in a message box and returns false on failure.
  bool exportCurrent(const QString& path, ExportKind kind);

  ReconstructionSettingsBox* settingsBox(int panel) const { return boxes_[panel]; }
  LabComputer& computer() { return computer_; }
  StepComputer& steps() { return steps_; }
  PicturePanel* objectPanel() const { return object_; }
  PicturePanel* sinogramPanel() const { return sinogram_; }
  PicturePanel* reconstructionPanel() const { return reconstruction_; }
  PicturePanel* differencePanel() const { return difference_; }
  PicturePanel* comparePanel(int panel) const { return compare_[panel]; }
  PicturePanel* stepSumPanel() const { return stepSum_; }
  PicturePanel* stepSmearPanel() const { return stepSmear_; }
  PicturePanel* currentPanel() const { return current_; }
  Announcer* announcer() const { return announcer_; }
  ProfileChart* profile() const { return profile_; }
  QSlider* stepSlider() const { return stepSlider_; }
  QTabWidget* pages() const { return pages_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* makeSettings();
  QWidget* makePicturesPage();
  QWidget* makeComparePage();
  QWidget* makeStepsPage();
  void makeActions();
  PicturePanel* makePanel(const QString& title, bool diverging,
                          PicturePanel::Figures figures = PicturePanel::Figures::Below);

  void recompute();
  void showResult(const LabResult& result);
  void showFailure(const QString& message);
  void showSteps(int shown, const StepPictures& pictures);
  void requestSteps();
  void chooseLine(Qt::Orientation orientation, int index);
  void updateProfile();
  void openPictureDialog();
  void exportDialog();
  void copyPicture();
  void about();
  void readSettings();
  // The whole window on its screen: without a saved place, a size that fits, centred when it had
  // to shrink; a place saved on a larger screen pulled in, which Qt leaves as it was.
  void placeFirstTime();
  void keepRestoredInside();
  QSize minimumWindowSize() const;
  // The window manager's frame, or an allowance for it before the window is shown.
  QMargins windowFrame() const;
  void writeSettings() const;
  QString objectDescription() const;
  QStringList figuresText(const lab::Metrics& figures) const;

  LabComputer computer_;
  StepComputer steps_;
  QComboBox* objectBox_ = nullptr;
  QSpinBox* sizeField_ = nullptr;
  ReconstructionSettingsBox* boxes_[kPanels] = {};
  QTabWidget* pages_ = nullptr;
  // Speaks what changes where the focus is not: a list's new item, the page shown, the end of
  // work the user waited for.
  Announcer* announcer_ = nullptr;
  PicturePanel* object_ = nullptr;
  PicturePanel* sinogram_ = nullptr;
  PicturePanel* reconstruction_ = nullptr;
  PicturePanel* difference_ = nullptr;
  PicturePanel* compare_[kPanels] = {};
  ProfileChart* profile_ = nullptr;
  QWidget* stepsPage_ = nullptr;
  QSlider* stepSlider_ = nullptr;
  QLabel* stepLabel_ = nullptr;
  PicturePanel* stepSum_ = nullptr;
  PicturePanel* stepSmear_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QAction* cancelAction_ = nullptr;
  PicturePanel* current_ = nullptr;
  QString picturePath_;
  Qt::Orientation lineOrientation_ = Qt::Horizontal;
  int lineIndex_ = -1;
  bool restoring_ = false;
};
