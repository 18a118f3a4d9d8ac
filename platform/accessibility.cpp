#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <utility>
#include <vector>

#include "bevel.h"
#include "comboboxaccessible.h"
#include "image.h"
#include "label.h"
#include "panel.h"

namespace {

// Qt would name an empty label after its group box, and a screen reader would read an empty
// read-out as the box's title; a label here is named by its caption, empty or not.
class TLabelAccessible : public QAccessibleWidget {
 public:
  explicit TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const auto* label = static_cast<const TLabel*>(widget());
    return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
  }
  // A label on a panel is part of what the panel says (the About window's title and credits): it
  // labels the panel. A screen reader then reads the window's description, which holds them all,
  // instead of only the labels it thinks long enough to be read.
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (auto* panel = dynamic_cast<TPanel*>(widget()->parentWidget());
        panel && (match & QAccessible::Labelled)) {
      if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(panel))
        found.append({labelled, QAccessible::Labelled});
    }
    return found;
  }
};

// A window with a dialog frame is a dialog, described by the texts of its labels in their order:
// a screen reader reads them when it opens.
class TDialogAccessible : public QAccessibleWidget {
 public:
  explicit TDialogAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Description || !widget()->accessibleDescription().isEmpty())
      return QAccessibleWidget::text(t);
    QStringList texts;
    for (const QLabel* label : widget()->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) texts << label->text();
    }
    return texts.join(QStringLiteral(". "));
  }
};

// What a screen reader speaks unasked: Orca speaks a notification's name when it is shown. It is
// the size of nothing, draws nothing and lets input through.
class TAnnouncer : public QWidget {
 public:
  explicit TAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
  }
};

// Calls waiting for assistive technology to become active, each with the object it belongs to.
class TActivationWaiters : public QAccessible::ActivationObserver {
 public:
  void Add(QObject& owner, std::function<void()> started) {
    if (FWaiting.empty()) QAccessible::installActivationObserver(this);
    FWaiting.emplace_back(QPointer<QObject>(&owner), std::move(started));
  }
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    // Qt reports the change from inside its own handling of the bus: the calls run once that is
    // done.
    QTimer::singleShot(0, [this] { Start(); });
  }

 private:
  void Start() {
    if (!QAccessible::isActive()) return;
    auto waiting = std::exchange(FWaiting, {});
    QAccessible::removeActivationObserver(this);
    for (auto& [owner, started] : waiting) {
      if (owner) started();
    }
  }
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> FWaiting;
};

TActivationWaiters& ActivationWaiters() {
  static TActivationWaiters waiters;
  return waiters;
}

}  // namespace

// The controls declare no meta-object of their own, so Qt asks by the name of the Qt class they
// derive from; the control is recognised by its C++ type.
QAccessibleInterface* ControlAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("QWidget")) {
    if (auto* picture = dynamic_cast<TImage*>(object)) {
      return new QAccessibleWidget(picture, QAccessible::Graphic);
    }
    if (auto* announcer = dynamic_cast<TAnnouncer*>(object)) {
      return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
  } else if (className == QLatin1String("QLabel")) {
    if (auto* label = dynamic_cast<TLabel*>(object)) return new TLabelAccessible(label);
  } else if (className == QLatin1String("QFrame")) {
    if (auto* panel = dynamic_cast<TPanel*>(object)) {
      return new QAccessibleWidget(panel, QAccessible::Grouping);
    }
    if (auto* bevel = dynamic_cast<TBevel*>(object)) {
      return new QAccessibleWidget(bevel, QAccessible::Separator);
    }
  } else if (className == QLatin1String("QMainWindow")) {
    auto* window = static_cast<QMainWindow*>(object);
    if (window->property("BorderStyle").toString() == QLatin1String("bsDialog")) {
      return new TDialogAccessible(window);
    }
  }
  return ListAccessible(className, object);
}

bool AssistiveTechnologyActive() { return QAccessible::isActive(); }

void WhenAssistiveTechnologyActive(QObject& owner, std::function<void()> started) {
  if (AssistiveTechnologyActive()) {
    started();
    return;
  }
  ActivationWaiters().Add(owner, std::move(started));
}

void Announce(QWidget& window, const QString& text) {
  if (!AssistiveTechnologyActive()) return;
  // The announcer has no meta-object of its own: it is found by its name and C++ type.
  auto* announcer = dynamic_cast<TAnnouncer*>(
      window.findChild<QWidget*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly));
  if (!announcer) announcer = new TAnnouncer(&window);
  // Shown anew with each text: the showing is what the screen reader answers.
  announcer->hide();
  announcer->setAccessibleName(text);
  announcer->show();
}
