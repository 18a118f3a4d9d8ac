#pragma once

#include <QComboBox>

#include "control.h"
#include "events.h"

// A drop-down list the user picks an item from. OnChange fires when the user changes the
// selection, by mouse or keyboard, with ItemIndex already the new item; never when the program
// sets ItemIndex.
class TComboBox : public QComboBox, public TControl {
 public:
  explicit TComboBox(QWidget* parent = nullptr);

  // The selected item, -1 for none.
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int index);

  TNotifyEvent OnChange;
  bool BindEvent(const QByteArray& event, const THandlerMethod& handler) override;

 private:
  bool FSettingByProgram = false;
};
