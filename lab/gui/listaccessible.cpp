/*
 * Installs the accessible-interface factory for lists once, however often it is called.
 */
#include "listaccessible.h"

#include "comboboxaccessible.h"

#include <QAccessible>

void ReadListsByTheirChoice() {
  static const bool installed = [] {
    QAccessible::installFactory(ListAccessible);
    return true;
  }();
  (void)installed;
}
