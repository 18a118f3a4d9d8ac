#pragma once

#include <chrono>

#include "progress.h"

namespace lab {

// A bar on stderr for long work: drawn only when stderr is a terminal and the work has run for
// more than a second; wiped when the bar is destroyed.
class ProgressBar {
 public:
  ProgressBar();
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // The callback for the library; `stage` scales one step of a multi-step job into the whole.
  Progress Stage(double from, double to);

 private:
  void Show(double fraction);
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace lab
