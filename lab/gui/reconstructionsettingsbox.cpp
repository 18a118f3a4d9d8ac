/*
 * Keeps the form's widgets and a ReconstructionSettings value in step. User edits reach
 * settingsChanged through the connections made in the constructor, while setSettings blocks those
 * signals, writes the widgets and emits once itself. The widgets hold the only copy of the state,
 * which settings() reads back. The free functions below turn such a value into translated text.
 */
#include "reconstructionsettingsbox.h"

#include "ui_reconstructionsettingsbox.h"

#include <QSignalBlocker>

ReconstructionSettingsBox::ReconstructionSettingsBox(QWidget* parent)
    : QGroupBox(parent), ui_(std::make_unique<Ui::ReconstructionSettingsBox>()) {
  ui_->setupUi(this);
  // The ranges come before setSettings below, since the widgets clamp values to the range they
  // have at that moment.
  ui_->viewsSlider->setRange(kMinViews, kMaxViews);
  ui_->viewsField->setRange(kMinViews, kMaxViews);
  ui_->iterationsField->setRange(1, kMaxIterations);
  // The slider moves in whole views; Page Up and Page Down in tens.
  ui_->viewsSlider->setPageStep(10);
  // Slider and field drive each other; the loop ends because setValue emits nothing when the value
  // is unchanged. Slider moves reach settingsChanged through the field, so one move reports once.
  connect(ui_->viewsSlider, &QSlider::valueChanged, ui_->viewsField, &QSpinBox::setValue);
  connect(ui_->viewsField, &QSpinBox::valueChanged, ui_->viewsSlider, &QSlider::setValue);
  connect(ui_->viewsField, &QSpinBox::valueChanged, this,
          &ReconstructionSettingsBox::settingsChanged);
  connect(ui_->methodBox, &QComboBox::currentIndexChanged, this, [this] {
    updateEnabled();
    emit settingsChanged();
  });
  connect(ui_->filterBox, &QComboBox::currentIndexChanged, this,
          &ReconstructionSettingsBox::settingsChanged);
  connect(ui_->iterationsField, &QSpinBox::valueChanged, this,
          &ReconstructionSettingsBox::settingsChanged);
  setSettings({});
}

// Defined here, where the Ui class is complete, as unique_ptr needs to delete it.
ReconstructionSettingsBox::~ReconstructionSettingsBox() = default;

ReconstructionSettings ReconstructionSettingsBox::settings() const {
  // The combo box indices are cast straight to the enums, so the items must stand in enumerator
  // order. Disabled widgets still give their values.
  return {ui_->viewsField->value(), static_cast<LabMethod>(ui_->methodBox->currentIndex()),
          static_cast<LabFilter>(ui_->filterBox->currentIndex()), ui_->iterationsField->value()};
}

void ReconstructionSettingsBox::setSettings(const ReconstructionSettings& settings) {
  {
    const QSignalBlocker blockField(ui_->viewsField);
    const QSignalBlocker blockSlider(ui_->viewsSlider);
    const QSignalBlocker blockMethod(ui_->methodBox);
    const QSignalBlocker blockFilter(ui_->filterBox);
    const QSignalBlocker blockIterations(ui_->iterationsField);
    ui_->viewsField->setValue(settings.views);
    // With the field's signals blocked, the slider does not follow by itself and must be set too.
    ui_->viewsSlider->setValue(settings.views);
    ui_->methodBox->setCurrentIndex(static_cast<int>(settings.method));
    ui_->filterBox->setCurrentIndex(static_cast<int>(settings.filter));
    ui_->iterationsField->setValue(settings.iterations);
  }
  // The blocked method signal would have done this. The emit that follows comes even when nothing
  // changed.
  updateEnabled();
  emit settingsChanged();
}

void ReconstructionSettingsBox::updateEnabled() {
  const auto method = static_cast<LabMethod>(ui_->methodBox->currentIndex());
  ui_->filterBox->setEnabled(method == LabMethod::FilteredBackProjection);
  ui_->iterationsField->setEnabled(method == LabMethod::Sart);
}

QString MethodName(LabMethod method) {
  switch (method) {
    case LabMethod::BackProjection:
      return ReconstructionSettingsBox::tr("обратное проецирование");
    case LabMethod::FilteredBackProjection:
      return ReconstructionSettingsBox::tr("свёртка и обратное проецирование");
    case LabMethod::Sart:
      return ReconstructionSettingsBox::tr("SART");
  }
  // Reached only by a value outside the enumerators, which gives an empty name.
  return {};
}

QString FilterName(LabFilter filter) {
  switch (filter) {
    case LabFilter::Ramp:
      return ReconstructionSettingsBox::tr("рамп");
    case LabFilter::SheppLogan:
      return ReconstructionSettingsBox::tr("Шепп–Логан");
    case LabFilter::Cosine:
      return ReconstructionSettingsBox::tr("косинус");
    case LabFilter::Hamming:
      return ReconstructionSettingsBox::tr("Хэмминг");
    case LabFilter::Hann:
      return ReconstructionSettingsBox::tr("Ханн");
  }
  return {};
}

// Adds only the setting the method uses: 60 views with Sart and 5 iterations give "M = 60, SART,
// итераций: 5"; plain back-projection adds nothing.
QString Describe(const ReconstructionSettings& settings) {
  QString text = ReconstructionSettingsBox::tr("M = %1, %2")
                     .arg(settings.views)
                     .arg(MethodName(settings.method));
  if (settings.method == LabMethod::FilteredBackProjection) {
    text += ReconstructionSettingsBox::tr(", фильтр %1").arg(FilterName(settings.filter));
  } else if (settings.method == LabMethod::Sart) {
    text += ReconstructionSettingsBox::tr(", итераций: %1").arg(settings.iterations);
  }
  return text;
}
