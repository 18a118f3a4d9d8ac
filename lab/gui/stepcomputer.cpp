/*
 * Runs one computation at a time on a pool thread; onFinished reports its result, then starts the
 * waiting request, if there is one.
 */
#include "stepcomputer.h"

#include <QtConcurrent/QtConcurrentRun>

StepComputer::StepComputer(QObject* parent) : QObject(parent) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, &StepComputer::onFinished);
}

StepComputer::~StepComputer() { watcher_.waitForFinished(); }

void StepComputer::request(const StepRequest& request) {
  if (!request.sinogram) return;
  if (watcher_.isRunning()) {
    waiting_ = request;
  } else {
    start(request);
  }
}

void StepComputer::start(const StepRequest& request) {
  running_ = request.shown;
  // The lambda's copy of the request keeps the sinogram alive while the thread reads it.
  watcher_.setFuture(QtConcurrent::run(
      [request] { return StepByStep(*request.sinogram, request.settings, request.shown); }));
}

void StepComputer::onFinished() {
  const int shown = running_;
  if (watcher_.future().resultCount() > 0) emit finished(shown, watcher_.result());
  if (waiting_) {
    StepRequest next = std::move(*waiting_);
    // Moving out leaves the optional engaged; without the reset, the next finish would start it
    // again.
    waiting_.reset();
    start(next);
  }
}
