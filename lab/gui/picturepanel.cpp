/*
 * Joins a picture view to the array its colours came from. The view reports cells by signal, the
 * panel looks up their values in its own copy of the array and writes the read-out, and the
 * announcer speaks that text when the keyboard moved the cursor. Showing new values replaces
 * array, picture and descriptions together, while the figures are set separately.
 */
#include "picturepanel.h"

#include "announcer.h"
#include "colourmap.h"
#include "colourscale.h"
#include "pictureview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

PicturePanel::PicturePanel(const QString& title, Map map, Figures figures, QWidget* parent)
    : QWidget(parent),
      map_(map),
      figuresPlace_(figures),
      rowWord_(tr("строка")),
      columnWord_(tr("столбец")),
      title_(new QLabel(title, this)),
      view_(new PictureView(this)),
      readout_(new QLabel(this)),
      figures_(new QLabel(this)),
      announcer_(new Announcer(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  // A long title (the settings) wraps instead of widening the panel beyond its neighbour.
  title_->setWordWrap(true);
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title_->setBuddy(view_);
  layout->addWidget(title_);
  auto* pictureRow = new QHBoxLayout;
  // The row may be as short as the picture's minimum, though the picture prefers a square.
  pictureRow->addItem(new PictureViewItem(view_));
  pictureRow->setStretch(0, 1);
  // The scale exists only for a diverging map and stays null otherwise, so every use of it must
  // sit behind this same test.
  if (map_ == Map::Diverging) {
    scale_ = new ColourScale(this);
    pictureRow->addWidget(scale_);
  }
  layout->addLayout(pictureRow, 1);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The read-out keeps its line when empty, so that the pictures stay put as the pointer moves.
  readout_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  layout->addWidget(readout_);
  if (figuresPlace_ == Figures::Beside) {
    pictureRow->addWidget(figures_, 0, Qt::AlignVCenter);
  } else {
    figures_->setWordWrap(true);
    figures_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(figures_);
  }
  // Hidden until setFigures receives a list that is not empty, so an unused label takes no room.
  figures_->hide();
  view_->setAccessibleName(title);
  connect(view_, &PictureView::cellHovered, this, &PicturePanel::showCell);
  // This relies on the view emitting cellHovered before cursorMoved: showCell has by then written
  // the new cell's text, which is what gets spoken. Pointer movement updates the read-out without
  // speech.
  connect(view_, &PictureView::cursorMoved, this,
          [this] { announcer_->announce(readout_->text()); });
  connect(view_, &PictureView::hoverLeft, this, [this] {
    readout_->clear();
    readout_->setAccessibleName({});
  });
}

QString PicturePanel::title() const { return title_->text(); }

void PicturePanel::setTitle(const QString& title) {
  title_->setText(title);
  view_->setAccessibleName(title);
}

void PicturePanel::setCellWords(const QString& row, const QString& column) {
  rowWord_ = row;
  columnWord_ = column;
}

void PicturePanel::show(const lab::Array2D& values, const QString& description) {
  // The array is stored first because the colours below and showCell both read from it.
  values_ = values;
  if (map_ == Map::Diverging) {
    // One magnitude serves both the picture and the scale beside it; computing them apart could
    // make the scale misstate the colours.
    const double magnitude = MagnitudeOf(values_);
    view_->setPicture(DivergingPicture(values_, magnitude));
    scale_->setMagnitude(magnitude);
  } else {
    view_->setPicture(GreyPicture(values_, RangeOf(values_)));
  }
  view_->setAccessibleDescription(description);
  view_->setToolTip(description);
  readout_->clear();
  // The old read-out belonged to the previous array. With the keyboard's focus here, the cursor's
  // cell is read again from the new one; setPicture has already moved the cursor inside the new
  // picture.
  if (view_->hasFocus()) showCell(view_->cursorCell());
}

void PicturePanel::clear() {
  values_ = {};
  view_->setPicture({});
  readout_->clear();
  figures_->clear();
}

void PicturePanel::setFigures(const QStringList& figures) {
  figures_->setText(figures.join(figuresPlace_ == Figures::Beside ? QStringLiteral("\n")
                                                                  : QStringLiteral("   ")));
  figures_->setVisible(!figures.isEmpty());
}

void PicturePanel::showCell(QPoint cell) {
  // Cells past the array's end are ignored. There is no check for negative ones, so callers must
  // pass coordinates of at least 0, as the view's clamping does.
  if (cell.y() >= values_.rows || cell.x() >= values_.cols) return;
  // No group separator: "1,234.5" would read as two numbers after the commas of the read-out.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // The point holds x as column and y as row, while the array is indexed row first. Values get
  // five significant digits: 0.123456 reads as 0.12346.
  const QString text = tr("%1 %2, %3 %4: %5")
                           .arg(rowWord_)
                           .arg(cell.y())
                           .arg(columnWord_)
                           .arg(cell.x())
                           .arg(locale.toString(values_(cell.y(), cell.x()), 'g', 5));
  readout_->setText(text);
  // A screen reader hears the cell the keyboard cursor moved to.
  readout_->setAccessibleName(text);
}
