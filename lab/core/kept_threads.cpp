#include "kept_threads.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lab {

namespace {

// A kept thread: it waits for a job, runs it and says so, until it is told to end.
class Worker {
 public:
  Worker() : thread_([this] { Loop(); }) {}
  ~Worker() {
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Start(const std::function<void(int)>& job, int index) {
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      job_ = &job;
      index_ = index;
      done_ = false;
    }
    wake_.notify_one();
  }
  void Finish() {
    std::unique_lock<std::mutex> hold(mutex_);
    wake_.wait(hold, [this] { return done_; });
  }

 private:
  void Loop() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
      wake_.wait(hold, [this] { return job_ != nullptr || quit_; });
      if (job_ == nullptr) return;
      const std::function<void(int)>* job = job_;
      const int index = index_;
      hold.unlock();
      (*job)(index);
      hold.lock();
      job_ = nullptr;
      done_ = true;
      wake_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  const std::function<void(int)>* job_ = nullptr;
  int index_ = 0;
  bool done_ = false;
  bool quit_ = false;
  std::thread thread_;  // last, so that it starts with the rest made
};

// The kept threads, lent to one call at a time (calls from several threads at once each get
// threads of their own); ended when the program ends.
class Workers {
 public:
  std::vector<std::unique_ptr<Worker>> Take(std::size_t count) {
    std::vector<std::unique_ptr<Worker>> taken;
    {
      const std::lock_guard<std::mutex> hold(mutex_);
      while (taken.size() < count && !idle_.empty()) {
        taken.push_back(std::move(idle_.back()));
        idle_.pop_back();
      }
    }
    while (taken.size() < count) taken.push_back(std::make_unique<Worker>());
    return taken;
  }
  void Give(std::vector<std::unique_ptr<Worker>>&& workers) {
    const std::lock_guard<std::mutex> hold(mutex_);
    for (std::unique_ptr<Worker>& each : workers) idle_.push_back(std::move(each));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<Worker>> idle_;
};

Workers& KeptWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

void RunTogether(int count, const std::function<void(int)>& job) {
  if (count <= 1) {
    job(0);
    return;
  }
  std::vector<std::unique_ptr<Worker>> workers = KeptWorkers().Take(std::size_t(count - 1));
  for (std::size_t i = 0; i < workers.size(); ++i) workers[i]->Start(job, static_cast<int>(i) + 1);
  job(0);
  for (std::unique_ptr<Worker>& each : workers) each->Finish();
  KeptWorkers().Give(std::move(workers));
}

}  // namespace lab
