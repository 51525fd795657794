// A short soak: the game and the map maker played by the random players for a few million
// polls, every rule checked at every poll. The long one is scripts/soak.sh.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/test_support.h"
#include "tools/soak/soak_session.h"

namespace dh::soak {
namespace {

constexpr long long kGamePolls = 2000000;
constexpr long long kMapMakerPolls = 300000;

class SoakGame : public ::testing::TestWithParam<int> {};

TEST_P(SoakGame, KeepsEveryRuleAcrossItsRuns) {
  const SessionResult r =
      soak_game(static_cast<std::uint64_t>(GetParam()), kGamePolls, test::data_dir());
  ASSERT_TRUE(r.ok) << r.failure;
  EXPECT_EQ(r.polls, kGamePolls);
  // Whatever the random moves, a game is started and played from its hub.
  EXPECT_GT(r.coverage.screens.count("command screen"), 0u) << r.coverage.report();
  EXPECT_GT(r.coverage.screens.count("navigation"), 0u) << r.coverage.report();
  std::printf("%s", r.coverage.report().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakGame, ::testing::Values(1, 2, 3));

class SoakMapMaker : public ::testing::TestWithParam<int> {};

TEST_P(SoakMapMaker, WritesOnlyReadableMapsInItsDirectory) {
  const SessionResult r =
      soak_mapmaker(static_cast<std::uint64_t>(GetParam()), kMapMakerPolls, test::data_dir());
  ASSERT_TRUE(r.ok) << r.failure;
  EXPECT_EQ(r.polls, kMapMakerPolls);
  EXPECT_GT(r.coverage.events.count("map maker: hostile name typed"), 0u);
  EXPECT_GT(r.coverage.events.count("map maker: save"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakMapMaker, ::testing::Values(1, 2));

}  // namespace
}  // namespace dh::soak
