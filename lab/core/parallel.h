#pragma once

#include <atomic>
#include <barrier>
#include <functional>

namespace lab {

// How many threads the methods use: 0 means all cores (the default).
void SetThreadCount(int threads);
int ThreadCount();

// Runs body(begin, end) over pieces of [first, last), in parallel with the chosen thread count.
void ParallelFor(int first, int last, const std::function<void(int, int)>& body);

// One of the threads that run a body together (RunAsTeam).
class TeamMember {
 public:
  TeamMember(int index, int count, std::barrier<>* barrier, const std::atomic<bool>* failed)
      : index_(index), count_(count), barrier_(barrier), failed_(failed) {}
  int index() const { return index_; }
  int count() const { return count_; }
  // The share of this member in [first, last): [ShareBegin, ShareEnd), contiguous, in member
  // order.
  int ShareBegin(int first, int last) const { return Boundary(first, last, index_); }
  int ShareEnd(int first, int last) const { return Boundary(first, last, index_ + 1); }
  // Waits until every member has come here. False when a member has failed (thrown): the body is
  // then to return.
  bool Sync();

 private:
  int Boundary(int first, int last, int index) const {
    return first + static_cast<int>(static_cast<long long>(last - first) * index / count_);
  }
  int index_;
  int count_;
  std::barrier<>* barrier_;
  const std::atomic<bool>* failed_;
};

// Runs body on the chosen number of threads at once, the calling thread being member 0, and
// rethrows the first exception a member threw. For work in many short phases, each needing the
// one before, where a parallel loop per phase would cost more to start and join than the phase
// itself takes.
void RunAsTeam(const std::function<void(TeamMember&)>& body);

}  // namespace lab
