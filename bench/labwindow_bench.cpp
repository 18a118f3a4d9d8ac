// The lab window's response at N = 256: from a change of the views M, of the filter, or of the
// step slider to the new pictures painted. The goal is 50 ms each. The window is real (offscreen
// unless a display is given); each iteration waits for the worker and paints.
#include "labwindow.h"
#include "picturepanel.h"
#include "reconstructionsettingsbox.h"
#include "ui_reconstructionsettingsbox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QThread>

namespace {

LabWindow* window = nullptr;

void Settle() {
  for (;;) {
    window->computer().wait();
    QCoreApplication::processEvents();
    if (!window->computer().busy() && !window->steps().busy()) break;
    QThread::usleep(200);
  }
  window->repaint();
}

Ui::ReconstructionSettingsBox& BoxA() { return window->settingsBox(0)->ui(); }

void Prepare() {
  window->setScene(LabObject::SheppLogan, 256);
  window->settingsBox(0)->setSettings({180, LabMethod::FilteredBackProjection, LabFilter::Ramp, 1});
  Settle();
}

void BM_ChangeViews(benchmark::State& state) {
  Prepare();
  int views = 180;
  for (auto _ : state) {
    views = views == 180 ? 179 : 180;
    BoxA().viewsField->setValue(views);
    Settle();
  }
}
BENCHMARK(BM_ChangeViews)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChangeFilter(benchmark::State& state) {
  Prepare();
  int filter = 0;
  for (auto _ : state) {
    filter = (filter + 1) % 5;
    BoxA().filterBox->setCurrentIndex(filter);
    Settle();
  }
}
BENCHMARK(BM_ChangeFilter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MoveStepSlider(benchmark::State& state) {
  Prepare();
  window->pages()->setCurrentIndex(2);
  int shown = 90;
  for (auto _ : state) {
    shown = shown == 90 ? 91 : 90;
    window->stepSlider()->setValue(shown);
    Settle();
  }
}
BENCHMARK(BM_MoveStepSlider)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QSettings().clear();
  LabWindow lab;
  lab.resize(1280, 900);
  lab.show();
  window = &lab;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
