/*
 * Lets assistive technology read a drop-down list that cannot be edited, through one object with
 * two interfaces: the widget part gives name, value and state, the text part gives the chosen
 * item's characters. Both ask the combo box for its current text at each call, so no copy has to
 * be updated when the choice changes. ListAccessible decides which objects get such an accessible.
 */
#include "comboboxaccessible.h"

#include <QAbstractItemView>

TComboBoxAccessible::TComboBoxAccessible(QComboBox* list)
    : QAccessibleWidget(list, QAccessible::ComboBox) {}

QString TComboBoxAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return List()->currentText();
  // Qt would name the list after its chosen item; it keeps the name of its label.
  return QAccessibleWidget::text(t);
}

QAccessible::State TComboBoxAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.expandable = true;
  s.expanded = List()->view() && List()->view()->isVisible();
  return s;
}

void* TComboBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast moves the pointer to the second base class; a plain this would hand the caller the
  // address of the wrong part.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString TComboBoxAccessible::text(int startOffset, int endOffset) const {
  const QString value = List()->currentText();
  const int start = qBound(0, startOffset, static_cast<int>(value.size()));
  // A negative end means the end of the text, and an end before start gives an empty string: of
  // "Cosine", (2, -1) reads "sine" and (4, 2) nothing.
  const int end = endOffset < 0 ? static_cast<int>(value.size())
                                : qBound(start, endOffset, static_cast<int>(value.size()));
  return value.mid(start, end - start);
}

int TComboBoxAccessible::characterCount() const {
  return static_cast<int>(List()->currentText().size());
}

void TComboBoxAccessible::selection(int /*selectionIndex*/, int* startOffset,
                                    int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QRect TComboBoxAccessible::characterRect(int /*offset*/) const { return {}; }

int TComboBoxAccessible::offsetAtPoint(const QPoint& /*point*/) const { return -1; }

QString TComboBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

QAccessibleInterface* ListAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox")) return nullptr;
  auto* list = static_cast<QComboBox*>(object);
  return list->isEditable() ? nullptr : new TComboBoxAccessible(list);
}
