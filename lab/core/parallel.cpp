#include "parallel.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lab {

namespace {
std::unique_ptr<tbb::global_control> limit;
}

void SetThreadCount(int threads) {
  limit.reset();
  if (threads > 0) {
    limit = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                                  static_cast<std::size_t>(threads));
  }
}

int ThreadCount() {
  return static_cast<int>(
      tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism));
}

void ParallelFor(int first, int last, const std::function<void(int, int)>& body) {
  if (first >= last) return;
  if (ThreadCount() == 1) {
    body(first, last);
    return;
  }
  tbb::parallel_for(
      tbb::blocked_range<int>(first, last),
      [&](const tbb::blocked_range<int>& range) { body(range.begin(), range.end()); });
}

bool TeamMember::Sync() {
  if (barrier_ != nullptr) barrier_->arrive_and_wait();
  return !*failed_;
}

void RunAsTeam(const std::function<void(TeamMember&)>& body) {
  const int count = std::max(1, ThreadCount());
  std::atomic<bool> failed{false};
  if (count == 1) {
    TeamMember alone(0, 1, nullptr, &failed);
    body(alone);
    return;
  }
  std::barrier<> barrier(count);
  std::mutex error_lock;
  std::exception_ptr error;
  const auto run = [&](int index) {
    TeamMember member(index, count, &barrier, &failed);
    try {
      body(member);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(error_lock);
      if (!error) error = std::current_exception();
      // Seen by the others once the phase ends, which this member's drop lets happen.
      failed = true;
    }
    // Leaves the team, so that no member waits for this one at a later Sync.
    barrier.arrive_and_drop();
  };
  {
    std::vector<std::jthread> others;
    others.reserve(std::size_t(count - 1));
    for (int index = 1; index < count; ++index) others.emplace_back(run, index);
    run(0);
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace lab
