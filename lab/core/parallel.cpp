/*
 * Wraps TBB behind a process-wide thread limit: SetThreadCount replaces it, ThreadCount reads the
 * value in force, and ParallelFor splits a range under it.
 */
#include "parallel.h"

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <memory>
#include <thread>

namespace lab {

namespace {
std::unique_ptr<tbb::global_control> limit;
}

void SetThreadCount(int threads) {
  // Releasing the old limit first means that zero or a negative count leaves TBB's default in
  // force.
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
  // With one thread the body gets the whole range in a single call on the calling thread.
  if (ThreadCount() == 1) {
    body(first, last);
    return;
  }
  tbb::parallel_for(
      tbb::blocked_range<int>(first, last),
      [&](const tbb::blocked_range<int>& range) { body(range.begin(), range.end()); });
}

}  // namespace lab
