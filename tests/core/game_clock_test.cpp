#include "core/game_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_test.h"
#include "tests/support/stub_backend.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"

namespace dh::test {
namespace {

using GameClockTest = ScreenTest;

// Puts the clock one call before the end of the day and makes that call.
void finish_day() {
  game.tick_counter = 30000;
  game.clock_minor = 50;
  game_tick();
}

TEST_F(GameClockTest, ADayIsExactlyFiftyOneTimes30001Calls) {
  for (int day = 1; day <= 2; ++day) {
    // One call short of a day, the clock must stand on its last position with the day not yet
    // counted. The second round shows that the next day takes the same number of calls.
    for (int i = 1; i < kTicksPerDay; ++i) game_tick();
    ASSERT_EQ(game.days, day - 1);
    ASSERT_EQ(game.clock_minor, 50);
    ASSERT_EQ(game.tick_counter, 30000);
    game_tick();
    EXPECT_EQ(game.days, day);
    EXPECT_EQ(game.clock_minor, 0);
    EXPECT_EQ(game.tick_counter, 0);
    EXPECT_EQ(game.tick_limit, 30000);
  }
}

TEST_F(GameClockTest, NewDayEatsTheRationRaisesTheFlagsAndDrawsBothPanels) {
  // Each crew member eats one unit a day, so three of them take the food from 50 to 47.
  game.crew = 3;
  game.days = 7;
  game_tick();
  EXPECT_EQ(game.tick_counter, 1);
  EXPECT_EQ(game.crew_refresh_flag, 0) << "an ordinary call does nothing else";
  EXPECT_TRUE(filled_with(0, 0, 319, 199, 0)) << "an ordinary call draws nothing";

  finish_day();
  EXPECT_EQ(game.days, 8);
  EXPECT_EQ(game.food, 47);
  EXPECT_EQ(game.lab_refresh_flag, 1);
  EXPECT_EQ(game.cargo_refresh_flag, 1);
  EXPECT_EQ(game.crew_refresh_flag, 1);
  EXPECT_TRUE(shows_text("3", 283, 66, 53, 126, 312)) << "crew panel";
  EXPECT_TRUE(shows_text("47", 40, 94, 53, 126, 71)) << "status panel food";
  EXPECT_TRUE(shows_text("8", 40, 165, 53, 126, 71)) << "status panel days";
}

TEST_F(GameClockTest, FiftiethDayFromFiftyFoodEndsTheGame) {
  for (int day = 1; day < 50; ++day) finish_day();
  EXPECT_EQ(game.food, 1);
  // A crew of one brings the last unit to 0 on day 50. The day is already counted when the program
  // ends.
  EXPECT_THROW(finish_day(), ProgramEnd);
  EXPECT_EQ(game.food, 0);
  EXPECT_EQ(game.days, 50);
}

TEST_F(GameClockTest, FirstPaydayIsDay19AndThenEvery14Days) {
  std::vector<int> paydays;
  for (int day = 1; day <= 50; ++day) {
    game.food = 50;  // keep the crew alive for the whole stretch
    const std::int16_t before = game.credits;
    finish_day();
    // A payday is recognised by the change in credits, which works because the wage, 1 crew at
    // rate 2, is not zero. The first comes at 5 + 14 = 19, and three wages take 250 down to 244.
    if (game.credits != before) {
      paydays.push_back(game.days);
      EXPECT_EQ(before - game.credits, 2) << "day " << day;
      EXPECT_EQ(game.last_payday, game.days);
      EXPECT_EQ(game.pay_interval, 14);
    }
  }
  EXPECT_EQ(paydays, (std::vector<int>{19, 33, 47}));
  EXPECT_EQ(game.total_paid, 6);
  EXPECT_EQ(game.credits, 244);
}

TEST_F(GameClockTest, PanelsShowTheDayBeforeTheWage) {
  // The next day, 19, is a payday. The panel must still show 1 although credits end at -1, so the
  // drawing has to come before the wage is taken.
  game.days = 18;
  game.credits = 1;
  finish_day();
  EXPECT_EQ(game.credits, -1);
  EXPECT_TRUE(shows_text("1", 40, 108, 53, 126, 71)) << "credits before the wage";
  EXPECT_TRUE(shows_text("0", 283, 87, 53, 126, 312)) << "days to the payday just reached";
}

struct WageCase {
  std::int16_t payrate, crew, credits, total_paid;
  std::int16_t credits_after, total_after;
};

TEST_F(GameClockTest, WagesWrapTo16Bits) {
  const WageCase cases[] = {
      {2, 1, 250, 0, 248, 2},
      {2, 1, 0, 0, -2, 2},                   // credits may go negative
      {300, 300, 0, 0, -24464, 24464},       // 90000 keeps its low 16 bits
      {300, 300, 0, 10000, -24464, -31072},  // total_paid wraps as well
      {1000, 40, 10000, 0, -30000, -25536},  // the wage 40000 is -25536
  };
  for (const WageCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.payrate) + " x " + std::to_string(c.crew));
    game.payrate = c.payrate;
    game.crew = c.crew;
    // Enough to feed a crew of 300, so that hunger doesn't end the game before the wage is paid.
    game.food = 32000;
    game.credits = c.credits;
    game.total_paid = c.total_paid;
    game.days = 18;
    // Each payday moves last_payday on, so it is set back to make day 19 a payday again for the
    // next case.
    game.last_payday = 5;
    game.pay_interval = 14;
    finish_day();
    EXPECT_EQ(game.credits, c.credits_after);
    EXPECT_EQ(game.total_paid, c.total_after);
  }
}

// Vouches for a number of quiet polls and counts those passed.
class QuietBackend : public StubBackend {
 public:
  long long quiet_polls_ahead() override { return ahead; }
  void pass_quiet_polls(long long n) override { passed += n; }
  // A rest that input ends early lets fewer pass than offered (rests >= 0).
  long long rest_quiet_polls(long long n, long long step) override {
    return Backend::rest_quiet_polls(rests >= 0 ? std::min(n, rests) : n, step);
  }
  long long ahead = 0;
  long long passed = 0;
  long long rests = -1;
};

struct IdlePassCase {
  const char* what;
  std::int16_t tick_counter, clock_minor;
  long long ahead, passed;
  long long rests = -1;  // how many a rest lets pass (-1: all offered)
};

// An idle pass's quiet passes are one poll and one tick each, up to the tick that begins a day:
// the clock ends where the same number of game_tick calls leaves it.
TEST_F(GameClockTest, IdlePassTicksOncePerQuietPollUpToTheNewDay) {
  const IdlePassCase cases[] = {
      {"within a minor", 0, 0, 5000, 5000},
      {"across a minor", 29990, 10, 5000, 5000},
      {"up to the tick that begins the day", 29000, 50, 5000, 999},
      {"its own tick begins the day", 30000, 50, 5000, 0},
      {"no quiet polls", 100, 0, 0, 0},
      {"a counter below zero", -5, 3, 100, 100},
      {"a counter above the limit", 31000, 3, 10, 10},
      {"a rest woken early", 0, 0, 5000, 1234, 1234},
      {"a rest woken early across a minor", 29990, 10, 5000, 700, 700},
      {"a rest woken before the day", 29000, 50, 5000, 500, 500},
      {"a rest longer than the day's wait", 29000, 50, 5000, 999, 4000},
  };
  for (const IdlePassCase& c : cases) {
    SCOPED_TRACE(c.what);
    set_new_game_values(game);
    game.tick_counter = c.tick_counter;
    game.clock_minor = c.clock_minor;
    const GameState start = game;
    for (long long i = 0; i <= c.passed; ++i) game_tick();
    const GameState reference = game;
    game = start;

    QuietBackend quiet;
    quiet.ahead = c.ahead;
    quiet.rests = c.rests;
    install_backend(&quiet);
    tick_idle_pass();
    install_backend(nullptr);
    EXPECT_EQ(quiet.passed, c.passed);
    EXPECT_EQ(describe_game_state(game), describe_game_state(reference));
    // Where they stopped short, the next tick begins the day.
    if (c.passed < c.ahead && (c.rests < 0 || c.passed < c.rests)) {
      game_tick();
      EXPECT_EQ(game.days, start.days + 1);
    }
  }
}

}  // namespace
}  // namespace dh::test
