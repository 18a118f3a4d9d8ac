#include "combobox.h"

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent), TControl(this) {
  setEditable(false);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!FSettingByProgram) FireEvent(OnChange, this);
  });
}

void TComboBox::SetItemIndex(int index) {
  FSettingByProgram = true;
  setCurrentIndex(index);
  FSettingByProgram = false;
}
