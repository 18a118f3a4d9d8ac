#include "combobox.h"

#include "handlers.h"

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

bool TComboBox::BindEvent(const QByteArray& event, const THandlerMethod& handler) {
  if (event != "OnChange") return false;
  OnChange = handler.Notify();
  return true;
}
