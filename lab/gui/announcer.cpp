#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* AnnouncerAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("Announcer")) return nullptr;
  return new QAccessibleWidget(static_cast<Announcer*>(object), QAccessible::Notification);
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(AnnouncerAccessible);
    return true;
  }();
  (void)installed;
  // The size of nothing: it draws nothing and lets input through.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  hide();
}

void Announcer::announce(const QString& text) {
  // Shown anew with each text: the showing is what the screen reader answers.
  hide();
  setAccessibleName(text);
  show();
}

void Announcer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden with its page, it would be shown again with it, and its old text heard again.
  if (!isHidden()) hide();
}
