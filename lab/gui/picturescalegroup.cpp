/*
 * Gives several views one common enlargement. Each view asks for the factor when it works out its
 * picture's place, and the event filter repaints them all when one is resized, shown or hidden.
 */
#include "picturescalegroup.h"

#include "pictureview.h"

#include <QEvent>

#include <algorithm>

PictureScaleGroup::PictureScaleGroup(QObject* parent) : QObject(parent) {}

void PictureScaleGroup::add(PictureView* view) {
  views_.emplace_back(view);
  view->group_ = this;
  view->installEventFilter(this);
  refresh();
}

double PictureScaleGroup::factorFor(const PictureView& view) const {
  double factor = view.fittingFactor();
  // A destroyed view leaves a null pointer, which is skipped. Fitting factors 4 and 3 for
  // equal-sized pictures make both 3.
  for (const PictureView* other : views_) {
    if (other && other != &view && other->isVisible() &&
        other->picture().size() == view.picture().size()) {
      factor = std::min(factor, other->fittingFactor());
    }
  }
  return factor;
}

void PictureScaleGroup::refresh() const {
  for (PictureView* view : views_) {
    if (view) view->update();
  }
}

bool PictureScaleGroup::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      refresh();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
