#include "team.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "x86_intrinsics.h"

namespace lab {

namespace {

// About 20 to 50 microseconds: the phases a team's members wait between take tens to hundreds of
// microseconds, and going to sleep and being woken costs about as much.
constexpr int kSpins = 2000;

void Pause() {
#if defined(__x86_64__)
  _mm_pause();
#endif
}

// Waits until `value` is no longer `old`: spinning first, then asleep.
template <typename T>
T AwaitChange(const std::atomic<T>& value, T old) {
  for (int spin = 0; spin < kSpins; ++spin) {
    const T now = value.load(std::memory_order_acquire);
    if (now != old) return now;
    Pause();
  }
  value.wait(old, std::memory_order_acquire);
  return value.load(std::memory_order_acquire);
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
  explicit TeamState(int members) : barrier(members) {}
  TeamBarrier barrier;
  // Every claim of a share takes the next ticket; a member's first ticket past the share's items
  // ends its part of it, so that each share takes its count and one more per member.
  alignas(64) std::atomic<long long> tickets{0};
  alignas(64) std::atomic<bool> failed{false};
};

bool TeamMember::Sync() {
  if (team_ == nullptr) return true;
  const unsigned generation = team_->barrier.ArriveInGeneration();
  team_->barrier.WaitPast(generation);
  // A member that throws sets `failed`, then arrives once. Others may see it already at the Sync
  // before the one its arrival ends: each leaves by arriving once, so that every member arrives
  // there once, and all that wait there are let go and see `failed` too.
  if (team_->failed.load(std::memory_order_acquire)) {
    team_->barrier.Arrive();
    return false;
  }
  return true;
}

bool TeamMember::Claim(int count, int& item) {
  const long long ticket =
      team_ == nullptr ? tickets_alone_++ : team_->tickets.fetch_add(1, std::memory_order_relaxed);
  if (ticket < claims_before_ + count) {
    item = static_cast<int>(ticket - claims_before_);
    return true;
  }
  claims_before_ += count + count_;
  return false;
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
      team.barrier.Arrive();
    }
  };
  {
    std::vector<std::jthread> others;
    others.reserve(std::size_t(members - 1));
    for (int index = 1; index < members; ++index) others.emplace_back(run, index);
    run(0);
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace lab
