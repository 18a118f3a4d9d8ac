#pragma once
// Computes what the window shows on a worker thread and hands back finished arrays (Qt's
// Mandelbrot example): a new request cancels the one running; pieces that the new settings do not
// change (the object, a sinogram, a reconstruction) are reused, so that changing one
// reconstruction's filter recomputes only that reconstruction.
#include "labcomputation.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <array>

inline constexpr int kPanels = 2;

struct LabRequest {
  Scene scene;
  std::array<ReconstructionSettings, kPanels> settings;
};

struct LabResult {
  LabRequest request;
  std::shared_ptr<const lab::Image> object;
  std::array<std::shared_ptr<const Reconstruction>, kPanels> reconstructions;
  QString error;  // The library's message when it refused the request; nothing else is set then.
};

class LabComputer : public QObject {
  Q_OBJECT
 public:
  explicit LabComputer(QObject* parent = nullptr);
  ~LabComputer() override;

  void request(const LabRequest& request);
  void cancel();
  bool busy() const { return watcher_.isRunning(); }
  // Waits for the running work, for tests and for the window's close.
  void wait();
  const LabResult& result() const { return result_; }

 signals:
  void started();
  void progressRangeChanged(int minimum, int maximum);
  void progressChanged(int value);
  void finished(const LabResult& result);
  void failed(const QString& message);
  void cancelled();

 private:
  void onFinished();

  QThreadPool pool_;
  QFutureWatcher<LabResult> watcher_;
  LabResult result_;
};
