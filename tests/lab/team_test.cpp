#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

#include "team.h"

namespace lab {
namespace {

// Between two Syncs every member sees what each wrote before the first: each member writes its
// slot, syncs, reads all the slots, syncs again, over many rounds.
TEST(Team, EveryMemberSeesTheOthersWorkAfterSync) {
  for (const int members : {1, 2, 3}) {
    constexpr int kRounds = 3000;
    std::vector<int> slots(std::size_t(members), -1);
    std::atomic<int> wrong{0}, members_run{0};
    RunAsTeam(members, [&](TeamMember& member) {
      ++members_run;
      for (int round = 0; round < kRounds; ++round) {
        slots[std::size_t(member.index())] = round;
        if (!member.Sync()) return;
        for (const int slot : slots) {
          if (slot != round) ++wrong;
        }
        if (!member.Sync()) return;
      }
    });
    EXPECT_EQ(members_run, members);
    EXPECT_EQ(wrong, 0) << members << " members";
  }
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

// Claims give each item of a share to exactly one member, share after share, whatever their
// counts (none, fewer than the members, many), and however many members come for them.
TEST(Team, ClaimsGiveEveryItemOfEveryShareOnce) {
  const std::vector<int> counts = {5, 0, 1, 2, 300, 3, 0, 0, 17, 1000};
  for (const int members : {1, 2, 3}) {
    std::vector<std::vector<std::atomic<int>>> taken;
    for (const int count : counts) taken.emplace_back(std::size_t(count));
    std::atomic<int> outside{0};
    RunAsTeam(members, [&](TeamMember& member) {
      for (int round = 0; round < 50; ++round) {
        for (std::size_t share = 0; share < counts.size(); ++share) {
          int item = -1;
          while (member.Claim(counts[share], item)) {
            if (item < 0 || item >= counts[share]) {
              ++outside;
              continue;
            }
            ++taken[share][std::size_t(item)];
          }
          if (!member.Sync()) return;
        }
      }
    });
    EXPECT_EQ(outside, 0) << members << " members";
    for (std::size_t share = 0; share < counts.size(); ++share) {
      for (const std::atomic<int>& times : taken[share])
        EXPECT_EQ(times, 50) << members << " members, share " << share;
    }
  }
}

}  // namespace
}  // namespace lab
