#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "parallel.h"
#include "phase_crew.h"

namespace lab {
namespace {

// Every item of a phase runs once, and all are done when Run returns, however many threads there
// are and however many items (none too). The items take a while, so that some are still running
// on a helper when the calling thread has run out of items.
TEST(PhaseCrew, RunsEachItemOnceAndAllBeforeItReturns) {
  for (const int threads : {1, 2, 4}) {
    SetThreadCount(threads);
    PhaseCrew crew;
    std::vector<std::atomic<int>> runs(40);
    std::vector<int> expected(runs.size(), 0);
    int unfinished = 0;
    for (int phase = 0; phase < 500; ++phase) {
      const int count = (phase * 7) % 41;
      crew.Run(count, [&](int i) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(5);
        while (std::chrono::steady_clock::now() < until) {
        }
        ++runs[std::size_t(i)];
      });
      for (int i = 0; i < count; ++i) {
        ++expected[std::size_t(i)];
        if (runs[std::size_t(i)] != expected[std::size_t(i)]) ++unfinished;
      }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], expected[i]) << threads;
    EXPECT_EQ(unfinished, 0) << threads;
  }
  SetThreadCount(0);
}

// An item's exception reaches the caller once the phase is over, and the crew runs on.
TEST(PhaseCrew, PassesAnItemsExceptionOn) {
  SetThreadCount(2);
  PhaseCrew crew;
  std::atomic<int> runs{0};
  const auto item = [&](int i) {
    ++runs;
    if (i == 3) throw std::runtime_error("item 3");
  };
  EXPECT_THROW(crew.Run(10, item), std::runtime_error);
  EXPECT_EQ(runs, 10);
  crew.Run(5, [&](int) { ++runs; });
  EXPECT_EQ(runs, 15);
  SetThreadCount(0);
}

}  // namespace
}  // namespace lab
