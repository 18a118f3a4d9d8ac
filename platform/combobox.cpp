#include "combobox.h"

#include "accessibility.h"
#include "handlers.h"

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent), TControl(this) {
  setEditable(false);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (FSettingByProgram) return;
    FireEvent(OnChange, this);
    // A screen reader does not speak a drop-down list's new item by itself.
    Announce(*window(), currentText());
  });
}

void TComboBox::SetItemIndex(int index) {
  FSettingByProgram = true;
  setCurrentIndex(index);
  FSettingByProgram = false;
}

bool TComboBox::BindEvent(const QByteArray& event, const THandlerMethod& handler) {
  if (event != "OnChange") return false;
  OnChange = handler.Notify();
  return true;
}
