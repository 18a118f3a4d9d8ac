#pragma once
// One reconstruction's settings: views M (slider and field, kept together), method, filter and
// SART iterations. The filter is offered only for filtered back-projection, the iterations only
// for SART.
#include "labsettings.h"

#include <QGroupBox>

#include <memory>

namespace Ui {
class ReconstructionSettingsBox;
}

class ReconstructionSettingsBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit ReconstructionSettingsBox(QWidget* parent = nullptr);
  ~ReconstructionSettingsBox() override;

  ReconstructionSettings settings() const;
  void setSettings(const ReconstructionSettings& settings);
  // The widgets, for the window's tests and its keyboard order.
  Ui::ReconstructionSettingsBox& ui() { return *ui_; }

 signals:
  void settingsChanged();

 private:
  void updateEnabled();

  std::unique_ptr<Ui::ReconstructionSettingsBox> ui_;
};

// The words that describe a reconstruction, for titles, descriptions and exported names.
QString MethodName(LabMethod method);
QString FilterName(LabFilter filter);
QString Describe(const ReconstructionSettings& settings);
