#include "accessibility.h"

#include <QAccessibleWidget>

#include "bevel.h"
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
};

}  // namespace

// The controls declare no meta-object of their own, so Qt asks by the name of the Qt class they
// derive from; the control is recognised by its C++ type.
QAccessibleInterface* ControlAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("QWidget")) {
    if (auto* picture = dynamic_cast<TImage*>(object)) {
      return new QAccessibleWidget(picture, QAccessible::Graphic);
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
  }
  return nullptr;
}
