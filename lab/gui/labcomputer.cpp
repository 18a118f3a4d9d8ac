#include "labcomputer.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace {

int StepsOf(const ReconstructionSettings& settings) {
  return settings.method == LabMethod::Sart ? settings.iterations : 1;
}

// Runs on the worker: computes what `done` lacks, reporting progress and stopping on cancel.
// Progress counts the object as one step and each reconstruction as its projection (one step)
// and its method (one step, or one per SART iteration).
void ComputeMissing(QPromise<LabResult>& promise, LabResult done) {
  const LabRequest& request = done.request;
  int total = 1;
  for (const auto& settings : request.settings) total += 1 + StepsOf(settings);
  promise.setProgressRange(0, total);
  int progress = 0;
  auto advance = [&](int steps) { promise.setProgressValue(progress += steps); };
  auto cancelled = [&promise] { return promise.isCanceled(); };

  if (!done.object) done.object = std::make_shared<const lab::Image>(MakeObject(request.scene));
  advance(1);
  for (int panel = 0; panel < kPanels; ++panel) {
    if (cancelled()) throw WorkCancelled();
    const ReconstructionSettings& settings = request.settings[panel];
    auto& reconstruction = done.reconstructions[panel];
    if (reconstruction) {
      advance(1 + StepsOf(settings));
      continue;
    }
    // The other panel's sinogram serves when it has the same views.
    std::shared_ptr<const lab::Sinogram> sinogram;
    for (const auto& other : done.reconstructions) {
      if (other && other->settings.views == settings.views) sinogram = other->sinogram;
    }
    if (!sinogram) {
      sinogram = std::make_shared<const lab::Sinogram>(MakeSinogram(request.scene, settings.views));
    }
    advance(1);
    const int before = progress;
    const int steps = StepsOf(settings);
    reconstruction = std::make_shared<const Reconstruction>(
        Reconstruct(*done.object, sinogram, settings, cancelled, [&](double fraction) {
          promise.setProgressValue(before + static_cast<int>(fraction * steps));
        }));
    progress = before;
    advance(steps);
  }
  promise.addResult(std::move(done));
}

void Compute(QPromise<LabResult>& promise, LabResult done) {
  try {
    ComputeMissing(promise, done);
  } catch (const WorkCancelled&) {
    // Nothing to hand back: the window keeps what it shows.
  } catch (const std::exception& error) {
    LabResult refused;
    refused.request = done.request;
    refused.error = QString::fromUtf8(error.what());
    promise.addResult(std::move(refused));
  }
}

}  // namespace

LabComputer::LabComputer(QObject* parent) : QObject(parent) {
  // One job at a time: a cancelled job ends at its next step before the next one starts, and the
  // library spreads each step over the cores itself.
  pool_.setMaxThreadCount(1);
  connect(&watcher_, &QFutureWatcherBase::progressRangeChanged, this,
          &LabComputer::progressRangeChanged);
  connect(&watcher_, &QFutureWatcherBase::progressValueChanged, this,
          &LabComputer::progressChanged);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &LabComputer::onFinished);
}

LabComputer::~LabComputer() {
  cancel();
  wait();
}

void LabComputer::request(const LabRequest& request) {
  cancel();
  LabResult reuse;
  reuse.request = request;
  if (result_.object && result_.request.scene == request.scene) {
    reuse.object = result_.object;
    for (int panel = 0; panel < kPanels; ++panel) {
      // A reconstruction is reused by whichever panel now asks for its settings.
      for (const auto& old : result_.reconstructions) {
        if (old && old->settings == request.settings[panel]) reuse.reconstructions[panel] = old;
      }
    }
  }
  watcher_.setFuture(QtConcurrent::run(&pool_, Compute, std::move(reuse)));
  emit started();
}

void LabComputer::cancel() {
  if (watcher_.isRunning()) watcher_.cancel();
}

void LabComputer::wait() { watcher_.waitForFinished(); }

void LabComputer::onFinished() {
  QFuture<LabResult> future = watcher_.future();
  if (future.isCanceled() && future.resultCount() == 0) {
    // Superseded by a newer request, or stopped by the user: only the latter is news.
    if (!watcher_.isRunning()) emit cancelled();
    return;
  }
  LabResult result = future.result();
  if (!result.error.isEmpty()) {
    emit failed(result.error);
    return;
  }
  result_ = std::move(result);
  emit finished(result_);
}
