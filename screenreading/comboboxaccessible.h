#pragma once

#include <QAccessibleWidget>
#include <QComboBox>

// A drop-down list as a screen reader reads it: named by its label, with its chosen item as its
// value and as its text, which is where Orca looks for a list's value when the list offers no
// selection of children (Qt 6.4 offers none).
class TComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TComboBoxAccessible(QComboBox* list);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // The chosen item's text, read only, with the cursor at its start.
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// For QAccessible::installFactory: a drop-down list that is not editable read as above; none for
// anything else.
QAccessibleInterface* ListAccessible(const QString& className, QObject* object);
