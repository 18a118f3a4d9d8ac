#include "phase_crew.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "parallel.h"

namespace lab {

namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// How long a helper looks for the next phase before it sleeps: about as long as a phase takes
// to start on a core that is free.
constexpr std::chrono::microseconds kLookout{10};

}  // namespace

PhaseCrew::PhaseCrew() {
  const int helpers = std::max(1, ThreadCount()) - 1;
  helpers_.reserve(std::size_t(helpers));
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
}

PhaseCrew::~PhaseCrew() {
  stop_ = true;
  // A new phase wakes the helpers, which then see the stop.
  state_.store(State((PhaseOf(state_.load()) + 1) & 0xffffff, 0, 0), std::memory_order_release);
  state_.notify_all();
}

void PhaseCrew::Run(int count, const std::function<void(int)>& item) {
  // Up to 2^20 - 1 items a phase; phase numbers wrap at 2^24.
  const std::uint32_t phase = (PhaseOf(state_.load(std::memory_order_relaxed)) + 1) & 0xffffff;
  items_[phase % 2].store(&item, std::memory_order_relaxed);
  done_.store(0, std::memory_order_relaxed);
  state_.store(State(phase, std::uint64_t(count), 0), std::memory_order_release);
  if (!helpers_.empty()) state_.notify_all();
  Work(phase);
  // Items taken by helpers may still run.
  for (int spin = 1; done_.load(std::memory_order_acquire) < count; ++spin) {
    if (spin % 64 == 0) {
      std::this_thread::yield();
    } else {
      Pause();
    }
  }
  if (error_) {
    const std::exception_ptr error = std::exchange(error_, nullptr);
    std::rethrow_exception(error);
  }
}

void PhaseCrew::Work(std::uint32_t phase) {
  std::uint64_t state = state_.load(std::memory_order_acquire);
  while (PhaseOf(state) == phase) {
    const auto count = static_cast<int>((state >> 20) & 0xfffff);
    const auto next = static_cast<int>(state & 0xfffff);
    if (next >= count) return;
    if (!state_.compare_exchange_weak(state, state + 1, std::memory_order_acq_rel,
                                      std::memory_order_acquire)) {
      continue;
    }
    // The phase cannot end, and its items be replaced, before this one is done.
    try {
      (*items_[phase % 2].load(std::memory_order_relaxed))(next);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(error_lock_);
      if (!error_) error_ = std::current_exception();
    }
    done_.fetch_add(1, std::memory_order_release);
    state = state_.load(std::memory_order_acquire);
  }
}

void PhaseCrew::Help() {
  std::uint32_t seen = 0;
  while (true) {
    std::uint64_t state = state_.load(std::memory_order_acquire);
    const auto until = std::chrono::steady_clock::now() + kLookout;
    for (int spin = 1; PhaseOf(state) == seen; ++spin) {
      Pause();
      if (spin % 64 == 0 && std::chrono::steady_clock::now() > until) {
        state_.wait(state, std::memory_order_acquire);
      }
      state = state_.load(std::memory_order_acquire);
    }
    if (stop_.load(std::memory_order_acquire)) return;
    seen = PhaseOf(state);
    Work(seen);
  }
}

}  // namespace lab
