// The laboratory's progress bar in 16-bit arithmetic, and its shared polling loop.
#include <gtest/gtest.h>

#include <string>

#include "tests/trade/trade_fixture.h"
#include "trade/research_lab.h"

namespace dh::test {
namespace {

class ResearchLabBar : public TradeTest {};

// Every width the rules compute stays on the row's track (x 100 to 244): the first day's
// negative one, an overdue research's, and 16-bit figures that wrapped. Nothing of the bar lies
// on the starmap's side or left of the row, where no later screen clears it.
TEST_F(ResearchLabBar, TheBarStaysOnItsTrackAtEveryWidth) {
  const struct {
    const char* what;
    std::int16_t length, start, days;
  } cases[] = {
      {"first day", 3, 10, 10},
      {"overdue", 3, 0, 10},                   // percent 300: a bar of 420
      {"1000 days late", 2, 0, 1001},          // percent 50000 wraps to -15536
      {"hundreds of days late", 1, 0, 26000},  // the bar 1.4 * 25999 wraps to -29137
      {"late, wide", 4, 0, 2000},              // percent 49975 wraps, the bar wraps back positive
  };
  const int top = 135 + 8 + 1, bottom = top + 8;  // the armor row's cost line
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen = Framebuffer{};
    set_new_game_values(game);
    game.research[kArmorTech].days = c.length;
    game.research[kArmorTech].start = c.start;
    game.research[kArmorTech].busy = 1;
    game.days = c.days;
    ASSERT_EQ(run_with_script("wait \"exit lab\"\n", [] { research_lab_screen(); }),
              RunEnd::script_finished);
    for (int y = top; y <= bottom; ++y) {
      for (int x = 75; x < kScreenWidth; ++x) {
        if (x >= 100 && x <= 244) continue;
        ASSERT_NE(screen.at(x, y), 1) << "the bar at " << x << "," << y;
      }
    }
  }
}

// The latch is kept across the redraw of a new day: a press that hit nothing, still held after
// the redraw and moved onto a technology, does not start it.
TEST_F(ResearchLabBar, AHeldPressStaysUsedAcrossANewDay) {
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
