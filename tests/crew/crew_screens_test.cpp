#include "crew/crew_screens.h"

#include <gtest/gtest.h>

#include "core/crew_panel.h"
#include "core/game_clock.h"
#include "core/game_state.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_test.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"

namespace dh::test {
namespace {

using CrewScreensTest = ScreenTest;

::testing::AssertionResult crew_row_shows(std::int16_t y, const std::string& text) {
  return shows_box({.x = 85, .y = y, .width = 150, .label = text});
}

TEST_F(CrewScreensTest, CrewPanelShowsFiguresWithoutLeadingBlanks) {
  draw_crew_panel();
  EXPECT_TRUE(
      shows_box({.x = 255, .y = 65, .width = 55, .label = "crew:", .style = kStyleTextOnly}));
  EXPECT_TRUE(
      shows_box({.x = 255, .y = 86, .width = 55, .label = "days:", .style = kStyleTextOnly}));
  EXPECT_TRUE(shows_text("1", 283, 66, 53, 126, 312));
  EXPECT_TRUE(shows_text("well", 283, 73, 53, 126, 312));
  EXPECT_TRUE(shows_text("2", 283, 80, 53, 126, 312));
  EXPECT_TRUE(shows_text("19", 283, 87, 53, 126, 312));
  // The columns beside the glyphs show the two backgrounds.
  EXPECT_TRUE(filled_with(257, 66, 257, 94, 200));
  EXPECT_TRUE(filled_with(312, 66, 312, 94, 126));
}

TEST_F(CrewScreensTest, CrewScreenShowsItsRows) {
  game.total_paid = -4;
  EXPECT_EQ(run_with_script("idle 3\n", crew_screen), RunEnd::script_finished);
  EXPECT_TRUE(shows_box({.x = 255, .y = 55, .width = 55, .label = "crew stats", .style = 2}));
  EXPECT_TRUE(
      shows_box({.x = 75, .y = 10, .width = 174, .label = "crew member data", .style = 19}));
  EXPECT_TRUE(shows_box(
      {.x = 85, .y = 95, .width = 140, .label = "personel statistics", .style = kStyleTextOnly}));
  EXPECT_TRUE(crew_row_shows(105, "crew      : 1 / 0"));
  EXPECT_TRUE(crew_row_shows(115, "status    :well"));
  EXPECT_TRUE(crew_row_shows(125, "payrate   : 2"));
  EXPECT_TRUE(crew_row_shows(135, "total due : 2"));
  EXPECT_TRUE(crew_row_shows(145, "payday    : 19"));
  EXPECT_TRUE(crew_row_shows(155, "total paid:-4"));
  EXPECT_TRUE(shows_box({.x = 186, .y = 175, .width = 55, .label = "exit crew", .style = 4}));
  ASSERT_EQ(click_registry.button_count, 1);
  EXPECT_EQ(click_registry.slots[1].label, "exit crew");
  EXPECT_GT(game.tick_counter, 0) << "idle passes run the clock";
}

TEST_F(CrewScreensTest, ExitCrewLeavesTheCentreColumnClear) {
  EXPECT_EQ(run_with_script("click \"exit crew\"\nidle 1\n", crew_screen), RunEnd::returned);
  EXPECT_TRUE(centre_column_is_clear());
  EXPECT_TRUE(shows_box({.x = 255, .y = 55, .width = 55, .label = "crew stats", .style = 2}))
      << "the command column keeps its mark";
}

TEST_F(CrewScreensTest, NewDayRedrawsTheRowsAtTheNextPass) {
  game.days = 18;  // the new day is a payday
  // Starts near enough to the day's end for 40 idle passes to cross it.
  game.tick_counter = 29990;
  game.clock_minor = 50;
  EXPECT_EQ(run_with_script("idle 40\n", crew_screen), RunEnd::script_finished);
  EXPECT_EQ(game.days, 19);
  EXPECT_EQ(game.crew_refresh_flag, 0);
  // The panel was drawn before the wage; the rows after it.
  EXPECT_TRUE(shows_text("0", 283, 87, 53, 126, 312));
  // On day 19 the countdown has reached 0, the wage is paid and the next payday is 14 days off.
  EXPECT_TRUE(crew_row_shows(145, "payday    : 14"));
  EXPECT_TRUE(crew_row_shows(155, "total paid: 2"));
}

TEST_F(CrewScreensTest, EachIdlePassIsOneTickOfTheClock) {
  // The last of the day's passes starts the day; one pass fewer does not.
  for (const int passes : {kTicksPerDay - 1, kTicksPerDay}) {
    SCOPED_TRACE(passes);
    // Both runs share one game state, so without these resets the second would start with the
    // first run's ticks.
    game.days = 0;
    game.tick_counter = 0;
    game.clock_minor = 0;
    const std::string script = "idle " + std::to_string(passes) + "\n";
    EXPECT_EQ(run_with_script(script, crew_screen), RunEnd::script_finished);
    EXPECT_EQ(game.days, passes == kTicksPerDay ? 1 : 0);
  }
}

}  // namespace
}  // namespace dh::test
