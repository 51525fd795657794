// The laboratory's progress bar in 16-bit arithmetic, and its shared polling loop.
#include <gtest/gtest.h>

#include <string>

#include "tests/trade/trade_fixture.h"
#include "trade/research_lab.h"

namespace dh::test {
namespace {

class ReviewResearchLab : public TradeTest {};

// A 2-day armor research opened 1000 days late: the percent, 50000, is a game number and
// wraps to -15536 before it is multiplied, so the bar is negative and drawn as -10 (x 94 to
// 100). Multiplying the unwrapped percent would give 70000, which wraps to a bar of 4464
// running across the command column.
TEST_F(ReviewResearchLab, ThePercentWrapsToSixteenBitsBeforeTheBar) {
  game.research[kArmorTech].days = 2;
  game.research[kArmorTech].start = 0;
  game.research[kArmorTech].busy = 1;
  game.days = 1001;
  ASSERT_EQ(run_with_script("wait \"exit lab\"\n", [] { research_lab_screen(); }),
            RunEnd::script_finished);
  EXPECT_EQ(game.research[kArmorTech].level, 2) << "long overdue, it completes";
  const int bar_row = 135 + 8 + 1 + 6;  // inside the bar, below the message text
  EXPECT_EQ(screen.at(96, bar_row), 1) << "the -10 bar left of the message";
  EXPECT_NE(screen.at(250, bar_row), 1);
  EXPECT_NE(screen.at(300, bar_row), 1);
}

// The latch is kept across the redraw of a new day: a press that hit nothing, still held after
// the redraw and moved onto a technology, does not start it.
TEST_F(ReviewResearchLab, AHeldPressStaysUsedAcrossANewDay) {
  game.credits = 5000;
  game.rock = game.food = 500;
  game.tick_counter = 30000;
  game.clock_minor = 50;  // the next tick begins a new day
  const std::string script =
      "wait \"exit lab\"\n"
      "press 10 10\n"  // outside every region
      "idle 20\n"
      "move 150 99\n"  // onto "ship technology", still held
      "idle 20\n"
      "release\n"
      "idle 2\n";
  ASSERT_EQ(run_with_script(script, [] { research_lab_screen(); }), RunEnd::script_finished);
  EXPECT_EQ(game.days, 1);
  EXPECT_EQ(game.lab_refresh_flag, 0) << "the new day redrew the rows";
  EXPECT_EQ(game.research[kShipTech].busy, 0);
  EXPECT_EQ(game.credits, 5000);
}

}  // namespace
}  // namespace dh::test
