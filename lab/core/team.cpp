#include "team.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <vector>

#include "kept_threads.h"
#include "x86_intrinsics.h"

namespace lab {

namespace {

// Half a millisecond. The phases a team's members wait between take tens to hundreds of
// microseconds, but now and then one member comes some hundred microseconds late (its core was
// busy with something else a while); a member that has gone to sleep by then is woken only after
// tens of microseconds more, and with many members one or another is late at almost every phase.
// Asleep sooner, fifteen members took 60 % longer over SART than spinning this long.
constexpr auto kSpinTime = std::chrono::microseconds(500);

void Pause() {
#if defined(__x86_64__)
  _mm_pause();
#endif
}

// Waits until `value` is no longer `old`: spinning first, then asleep.
template <typename T>
T AwaitChange(const std::atomic<T>& value, T old) {
  const auto deadline = std::chrono::steady_clock::now() + kSpinTime;
  for (unsigned spin = 1;; ++spin) {
    const T now = value.load(std::memory_order_acquire);
    if (now != old) return now;
    Pause();
    // A pause takes from a few to some tens of nanoseconds, by processor: the clock is read now
    // and then.
    if (spin % 64 == 0 && std::chrono::steady_clock::now() > deadline) break;
  }
  value.wait(old, std::memory_order_acquire);
  return value.load(std::memory_order_acquire);
}

// Waits until `value` is at least `target`.
void AwaitAtLeast(const std::atomic<long long>& value, long long target) {
  for (long long now = value.load(std::memory_order_acquire); now < target;)
    now = AwaitChange(value, now);
}

// Members that arrive wait for the last one.
class TeamBarrier {
 public:
  explicit TeamBarrier(int count) : count_(count) {}

  // Counts this member in and returns the generation it arrived in (read before arriving: the
  // generation cannot end without this member), for WaitPast.
  unsigned ArriveInGeneration() {
    const unsigned generation = generation_.load(std::memory_order_relaxed);
    Arrive();
    return generation;
  }

  void WaitPast(unsigned generation) {
    while (AwaitChange(generation_, generation) == generation) {
    }
  }

  // Counts this member in without waiting; true for the last one, which has let the others go.
  bool Arrive() {
    if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 < count_) return false;
    arrived_.store(0, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    return true;
  }

 private:
  const int count_;
  std::atomic<int> arrived_{0};
  std::atomic<unsigned> generation_{0};
};

}  // namespace

struct TeamState {
  explicit TeamState(int members) : barrier(members), published(std::size_t(members)) {}
  // Each member's steps published, on a cache line of its own.
  struct alignas(64) Steps {
    std::atomic<long long> count{0};
  };
  // Added to every member's count by one that throws, so that no member waits for steps.
  static constexpr long long kEveryStep = 1LL << 60;
  TeamBarrier barrier;
  std::vector<Steps> published;
  std::atomic<bool> failed{false};
};

TeamMember::Arrival TeamMember::Arrive() {
  Arrival arrival;
  if (team_ != nullptr) arrival.generation_ = team_->barrier.ArriveInGeneration();
  return arrival;
}

bool TeamMember::Await(Arrival arrival) {
  if (team_ == nullptr) return true;
  team_->barrier.WaitPast(arrival.generation_);
  // A member that throws sets `failed`, then arrives once. Others may see it already at the Await
  // before the one its arrival ends: each leaves by arriving once, so that every member arrives
  // there once, and all that wait there are let go and see `failed` too.
  if (team_->failed.load(std::memory_order_acquire)) {
    team_->barrier.Arrive();
    return false;
  }
  return true;
}

void TeamMember::Publish() {
  if (team_ == nullptr) return;
  std::atomic<long long>& count = team_->published[std::size_t(index_)].count;
  // Read-modify-writes only, so that one who sees a member's count raised on a failure sees the
  // failure too.
  count.fetch_add(1, std::memory_order_acq_rel);
  count.notify_all();
}

bool TeamMember::AwaitSteps(int other, long long steps) {
  if (team_ == nullptr) return true;
  AwaitAtLeast(team_->published[std::size_t(other)].count, steps);
  // As at an Await: a member that leaves arrives once, so that those at a barrier are let go.
  if (team_->failed.load(std::memory_order_acquire)) {
    team_->barrier.Arrive();
    return false;
  }
  return true;
}

void RunAsTeam(int members, const std::function<void(TeamMember&)>& body) {
  if (members <= 1) {
    TeamMember alone(0, 1, nullptr);
    body(alone);
    return;
  }
  TeamState team(members);
  std::mutex error_lock;
  std::exception_ptr error;
  const auto run = [&](int index) {
    TeamMember member(index, members, &team);
    try {
      body(member);
    } catch (...) {
      {
        const std::lock_guard<std::mutex> hold(error_lock);
        if (!error) error = std::current_exception();
      }
      // The others see it at the end of this phase at the latest, which this arrival lets come.
      team.failed.store(true, std::memory_order_release);
      for (TeamState::Steps& steps : team.published) {
        steps.count.fetch_add(TeamState::kEveryStep, std::memory_order_acq_rel);
        steps.count.notify_all();
      }
      team.barrier.Arrive();
    }
  };
  RunTogether(members, run);
  if (error) std::rethrow_exception(error);
}

}  // namespace lab
