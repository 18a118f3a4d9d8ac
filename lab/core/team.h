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
  // Waits until every member has come here; what each wrote before is then seen by all.
  // False when a member has thrown: the body is then to return.
  bool Sync();
  // Items 0 ... count - 1 shared out as the members come for them, for work whose parts take
  // unequal or unforeseen times, or cores of unequal speed: each call gives this member, in
  // `item`, the next one that no member has had, and returns true; when none is left it returns
  // false, once, and the next share's items begin. Every member takes from every share until
  // false, the shares in the same order and of the same counts, with a Sync between one share and
  // the next.
  bool Claim(int count, int& item);

 private:
  int index_;
  int count_;
  TeamState* team_;
  long long claims_before_ = 0;  // of the team's tickets, those of the shares before this one
  long long tickets_alone_ = 0;  // a member alone takes them itself
};

// Runs body on `members` threads at once (at least one), the calling thread being member 0, and
// rethrows the first exception a member threw. For work in many short phases, each needing the one
// before. A member that waits for the others spins for some microseconds, then sleeps, so that on
// a busy machine it does not keep a core from them for long.
void RunAsTeam(int members, const std::function<void(TeamMember&)>& body);

}  // namespace lab
