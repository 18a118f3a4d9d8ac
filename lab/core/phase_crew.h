#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lab {

// Helpers that stay for a run of many short phases, each a set of independent items and each
// needing the one before, where a parallel loop per phase would cost more to start and join than
// the phase itself takes. The calling thread drives: it starts each phase and takes items too;
// a helper takes items while there are any and waits for the next phase. Nobody waits for a
// helper that has no item, so that a helper without a free core only helps less.
class PhaseCrew {
 public:
  // The chosen thread count, the calling thread included.
  PhaseCrew();
  ~PhaseCrew();
  PhaseCrew(const PhaseCrew&) = delete;
  PhaseCrew& operator=(const PhaseCrew&) = delete;

  // Runs item(0) ... item(count - 1), in any order and on any of the threads, and returns when
  // all are done; rethrows the first exception an item threw.
  void Run(int count, const std::function<void(int)>& item);

 private:
  // The state of the crew in one word, so that a helper takes an item by one exchange that also
  // checks it is of the phase it thinks: the phase's number, its item count and the next item.
  static std::uint64_t State(std::uint64_t phase, std::uint64_t count, std::uint64_t next) {
    return (phase << 40) | (count << 20) | next;
  }
  static std::uint32_t PhaseOf(std::uint64_t state) {
    return static_cast<std::uint32_t>(state >> 40);
  }
  // Takes and runs items of `phase` while there are any.
  void Work(std::uint32_t phase);
  void Help();

  // The items of each phase, two used in turn: a phase's are set up again only for the phase
  // after next, once all of its items are done.
  std::atomic<const std::function<void(int)>*> items_[2] = {nullptr, nullptr};
  std::atomic<std::uint64_t> state_{0};
  std::atomic<int> done_{0};
  std::atomic<bool> stop_{false};
  std::mutex error_lock_;
  std::exception_ptr error_;
  std::vector<std::jthread> helpers_;
};

}  // namespace lab
