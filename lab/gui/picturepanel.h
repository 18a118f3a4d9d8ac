#pragma once
// One picture with its title, its read-out of position and value under the pointer or the
// keyboard's cell cursor (which a screen reader speaks as the cursor moves), its figures (in a
// line under the picture, or one a line beside it), and for a difference its colour scale. The
// panel keeps the array the picture was made from, so that the read-out shows the true value and
// export writes it.
#include "array2d.h"

#include <QWidget>

class Announcer;
class ColourScale;
class PictureView;
class QLabel;

class PicturePanel : public QWidget {
  Q_OBJECT
 public:
  enum class Map { Grey, Diverging };
  // Beside the picture, the figures take the width a square picture leaves over instead of a
  // line of the height that the pictures above and below it share.
  enum class Figures { Below, Beside };
  PicturePanel(const QString& title, Map map, Figures figures = Figures::Below,
               QWidget* parent = nullptr);

  // `description` says what the picture shows, for screen readers and the tooltip.
  void show(const lab::Array2D& values, const QString& description);
  void clear();
  void setFigures(const QStringList& figures);
  void setTitle(const QString& title);
  // The words the read-out uses for a row and a column ("bin" and "view" for a sinogram).
  void setCellWords(const QString& row, const QString& column);

  const lab::Array2D& values() const { return values_; }
  PictureView* view() const { return view_; }
  QLabel* readout() const { return readout_; }
  QLabel* figures() const { return figures_; }
  Announcer* announcer() const { return announcer_; }
  QString title() const;

 private:
  void showCell(QPoint cell);

  Map map_;
  Figures figuresPlace_;
  QString rowWord_;
  QString columnWord_;
  lab::Array2D values_;
  QLabel* title_;
  PictureView* view_;
  ColourScale* scale_ = nullptr;
  QLabel* readout_;
  QLabel* figures_;
  Announcer* announcer_;
};
