#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "team.h"

namespace lab {
namespace {

// Between two Syncs every member sees what each wrote before the first: each member writes its
// slot, syncs, reads all the slots, syncs again, over many rounds. The first Sync is also taken in
// its two halves, with work of the member's own between them.
TEST(Team, EveryMemberSeesTheOthersWorkAfterSync) {
  for (const bool halves : {false, true}) {
    for (const int members : {1, 2, 3}) {
      constexpr int kRounds = 3000;
      std::vector<int> slots(std::size_t(members), -1);
      std::vector<long> own_work(std::size_t(members), 0);
      std::atomic<int> wrong{0}, members_run{0};
      RunAsTeam(members, [&](TeamMember& member) {
        ++members_run;
        for (int round = 0; round < kRounds; ++round) {
          slots[std::size_t(member.index())] = round;
          if (halves) {
            const TeamMember::Arrival arrival = member.Arrive();
            for (int k = 0; k < 100 * member.index(); ++k)
              own_work[std::size_t(member.index())] += k;
            if (!member.Await(arrival)) return;
          } else if (!member.Sync()) {
            return;
          }
          for (const int slot : slots) {
            if (slot != round) ++wrong;
          }
          if (!member.Sync()) return;
        }
      });
      EXPECT_EQ(members_run, members);
      EXPECT_EQ(wrong, 0) << members << " members, halves " << halves;
    }
  }
}

// Teams run on threads kept from one team to the next: teams started from several threads at
// once each have members of their own, and a later team again has all its members.
TEST(Team, TeamsStartedFromSeveralThreadsAtOnceHaveMembersOfTheirOwn) {
  constexpr int kCallers = 3, kMembers = 4, kRounds = 200;
  std::atomic<int> wrong{0};
  const auto team = [&](int caller) {
    std::vector<int> slots(kMembers, -1);
    std::atomic<int> members_run{0};
    RunAsTeam(kMembers, [&](TeamMember& member) {
      ++members_run;
      for (int round = 0; round < kRounds; ++round) {
        slots[std::size_t(member.index())] = caller * kRounds + round;
        if (!member.Sync()) return;
        for (const int slot : slots) {
          if (slot != caller * kRounds + round) ++wrong;
        }
        if (!member.Sync()) return;
      }
    });
    if (members_run != kMembers) ++wrong;
  };
  for (int repeat = 0; repeat < 5; ++repeat) {
    std::vector<std::thread> callers;
    for (int caller = 0; caller < kCallers; ++caller) callers.emplace_back(team, caller);
    for (std::thread& each : callers) each.join();
  }
  team(kCallers);
  EXPECT_EQ(wrong, 0);
}

// An exception from any member ends every member at its next Sync and reaches the caller.
TEST(Team, AnExceptionOfAnyMemberEndsAllAndReachesTheCaller) {
  constexpr int kMembers = 3, kFailingRound = 5;
  for (int thrower = 0; thrower < kMembers; ++thrower) {
    std::atomic<int> last_round{0};
    const auto body = [&](TeamMember& member) {
      for (int round = 0;; ++round) {
        if (member.index() == thrower && round == kFailingRound) throw std::runtime_error("failed");
        if (!member.Sync()) return;
        last_round = std::max(last_round.load(), round);
      }
    };
    EXPECT_THROW(RunAsTeam(kMembers, body), std::runtime_error) << "member " << thrower;
    EXPECT_EQ(last_round, kFailingRound - 1) << "member " << thrower;
  }
}

// Steps a member publishes are seen by the others with what it wrote before them, without a
// Sync: each member writes a value per step and publishes it; each reads every other's value of
// the step once it has that many steps, while the writer may already be steps ahead.
TEST(Team, AwaitStepsSeesWhatAMemberWroteBeforePublishing) {
  for (const int members : {1, 2, 3}) {
    constexpr int kSteps = 20000;
    std::vector<std::vector<int>> written(std::size_t(members), std::vector<int>(kSteps, -1));
    std::atomic<int> wrong{0};
    RunAsTeam(members, [&](TeamMember& member) {
      for (int step = 0; step < kSteps; ++step) {
        written[std::size_t(member.index())][std::size_t(step)] = step * members + member.index();
        member.Publish();
        for (int other = 0; other < members; ++other) {
          if (other == member.index()) continue;
          if (!member.AwaitSteps(other, step + 1)) return;
          if (written[std::size_t(other)][std::size_t(step)] != step * members + other) ++wrong;
        }
      }
    });
    EXPECT_EQ(wrong, 0) << members << " members";
  }
}

// A member that throws lets the others go from waiting for its steps, and the exception reaches
// the caller.
TEST(Team, AnExceptionEndsMembersThatAwaitItsSteps) {
  constexpr int kMembers = 3, kFailingStep = 5;
  for (int thrower = 0; thrower < kMembers; ++thrower) {
    const auto body = [&](TeamMember& member) {
      for (int step = 0;; ++step) {
        if (member.index() == thrower && step == kFailingStep) throw std::runtime_error("failed");
        if (member.index() == thrower) {
          member.Publish();
          continue;
        }
        if (!member.AwaitSteps(thrower, step + 1)) return;
      }
    };
    EXPECT_THROW(RunAsTeam(kMembers, body), std::runtime_error) << "member " << thrower;
  }
}

}  // namespace
}  // namespace lab
