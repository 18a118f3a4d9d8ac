#pragma once
// The pictures shown side by side on one page, enlarged by one factor so that a student compares
// them cell for cell: the largest whole factor that fits every one of them, or the same reduction
// for all when one is larger than its place. Only pictures of the same size are held together;
// a hidden view has no say. Like QButtonGroup, the group does not own its views.
#include <QObject>
#include <QPointer>

#include <vector>

class PictureView;

class PictureScaleGroup : public QObject {
  Q_OBJECT
 public:
  explicit PictureScaleGroup(QObject* parent = nullptr);

  void add(PictureView* view);
  // Device pixels per cell for `view`: the smallest of the fitting factors of the views shown
  // with a picture of its size, `view` included.
  double factorFor(const PictureView& view) const;
  // Repaints every view: one view's size, visibility or picture may change the others' factor.
  void refresh() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QPointer<PictureView>> views_;
};
