#include "listaccessible.h"

#include "comboboxaccessible.h"

#include <QAccessible>

namespace {

QAccessibleInterface* ListAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QComboBox")) return nullptr;
  auto* list = static_cast<QComboBox*>(object);
  return list->isEditable() ? nullptr : new TComboBoxAccessible(list);
}

}  // namespace

void ReadListsByTheirChoice() {
  static const bool installed = [] {
    QAccessible::installFactory(ListAccessible);
    return true;
  }();
  (void)installed;
}
