#pragma once

#include <functional>

namespace lab {

struct TeamState;

// One of the threads that run a body together (RunAsTeam).
class TeamMember {
 public:
  TeamMember(int index, int count, TeamState* team) : index_(index), count_(count), team_(team) {}
  int index() const { return index_; }
  int count() const { return count_; }
  // This member's contiguous share [ShareBegin, ShareEnd) of [0, items), in member order.
  int ShareBegin(int items) const { return Boundary(items, index_); }
  int ShareEnd(int items) const { return Boundary(items, index_ + 1); }
  // Waits until every member has come here; what each wrote before is then seen by all.
  // False when a member has thrown: the body is then to return.
  bool Sync() { return Await(Arrive()); }
  // Sync in two halves, for work that the others do not wait for in between: Arrive says that
  // this member's part of the phase is done, Await waits for the others' (as Sync does, and with
  // the same result). Each Arrive is to be followed by its Await before the next Arrive.
  class Arrival {
    friend class TeamMember;
    unsigned generation_ = 0;
  };
  Arrival Arrive();
  bool Await(Arrival arrival);
  // Steps of work one member hands to another between two Syncs, without a barrier: Publish
  // counts one more step of this member's done and lets the others see what it wrote before;
  // AwaitSteps waits until member `other` has published `steps` steps in all and sees what it
  // wrote before them. False when a member has thrown: the body is then to return. To be called
  // between an Await and the next Arrive.
  void Publish();
  bool AwaitSteps(int other, long long steps);

 private:
  int Boundary(int items, int index) const {
    return static_cast<int>(static_cast<long long>(items) * index / count_);
  }
  int index_;
  int count_;
  TeamState* team_;
};

// Runs body on `members` threads at once (at least one), the calling thread being member 0, and
// rethrows the first exception a member threw. For work in many short phases, each needing the one
// before. A member that waits for the others spins for half a millisecond, then sleeps, so that on
// a busy machine it does not keep a core from them for long.
void RunAsTeam(int members, const std::function<void(TeamMember&)>& body);

}  // namespace lab
