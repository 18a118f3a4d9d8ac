#pragma once
// Computes the step-by-step pictures off the interface thread. The slider moves faster than a
// large grid is back-projected: while one step is computed, only the latest request waits, and
// the ones in between are skipped.
#include "labcomputation.h"

#include <QFutureWatcher>
#include <QObject>

#include <optional>

struct StepRequest {
  std::shared_ptr<const lab::Sinogram> sinogram;
  ReconstructionSettings settings;
  int shown = 1;
};

class StepComputer : public QObject {
  Q_OBJECT
 public:
  explicit StepComputer(QObject* parent = nullptr);
  ~StepComputer() override;

  void request(const StepRequest& request);
  bool busy() const { return watcher_.isRunning() || waiting_.has_value(); }

 signals:
  void finished(int shown, const StepPictures& pictures);

 private:
  void start(const StepRequest& request);
  void onFinished();

  QFutureWatcher<StepPictures> watcher_;
  int running_ = 0;
  std::optional<StepRequest> waiting_;
};
