/*
 * Checks the crew panel and the crew screen by comparing what is drawn with the expected text,
 * position and colours. The panel test calls its drawing function directly, while the others run
 * crew_screen under a short input script and then inspect the screen and the shared game state.
 * How a run ends matters too: it either returns through its button or stops because the script is
 * used up.
 */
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

::testing::AssertionResult crew_row_shows(int y, const std::string& text) {
  return shows_box(y, 85, 150, text, 0, 15);
}

TEST_F(CrewScreensTest, CrewPanelShowsFiguresWithoutLeadingBlanks) {
  draw_crew_panel();
  EXPECT_TRUE(shows_box(65, 255, 55, "crew:", kStyleTextOnly, 15));
  EXPECT_TRUE(shows_box(86, 255, 55, "days:", kStyleTextOnly, 15));
  // The four figures share x 283 and step down 7 pixel rows: 66, 73, 80, 87.
  EXPECT_TRUE(shows_text("1", 283, 66, 53, 126, 312));
  EXPECT_TRUE(shows_text("well", 283, 73, 53, 126, 312));
  EXPECT_TRUE(shows_text("2", 283, 80, 53, 126, 312));
  EXPECT_TRUE(shows_text("19", 283, 87, 53, 126, 312));
  // The columns beside the glyphs show the two backgrounds.
  EXPECT_TRUE(filled_with(257, 66, 257, 94, 200));
  EXPECT_TRUE(filled_with(312, 66, 312, 94, 126));
}

TEST_F(CrewScreensTest, CrewScreenShowsItsRows) {
  // A negative total puts its minus sign where a positive one has a blank: "total paid:-4" here,
  // "total paid: 2" after a wage.
  game.total_paid = -4;
  EXPECT_EQ(run_with_script("idle 3\n", crew_screen), RunEnd::script_finished);
  EXPECT_TRUE(shows_box(55, 255, 55, "crew stats", 2, 15));
  EXPECT_TRUE(shows_box(10, 75, 174, "crew member data", 19, 15));
  EXPECT_TRUE(shows_box(95, 85, 140, "personel statistics", kStyleTextOnly, 15));
  EXPECT_TRUE(crew_row_shows(105, "crew      : 1 / 0"));
  EXPECT_TRUE(crew_row_shows(115, "status    :well"));
  EXPECT_TRUE(crew_row_shows(125, "payrate   : 2"));
  EXPECT_TRUE(crew_row_shows(135, "total due : 2"));
  EXPECT_TRUE(crew_row_shows(145, "payday    : 19"));
  EXPECT_TRUE(crew_row_shows(155, "total paid:-4"));
  EXPECT_TRUE(shows_box(175, 186, 55, "exit crew", 4, 15));
  ASSERT_EQ(click_registry.button_count, 1);
  // Slots count from 1, so the only button is in slots[1].
  EXPECT_EQ(click_registry.slots[1].label, "exit crew");
  EXPECT_GT(game.tick_counter, 0) << "idle passes run the clock";
}

TEST_F(CrewScreensTest, ExitCrewLeavesTheCentreColumnClear) {
  EXPECT_EQ(run_with_script("click \"exit crew\"\nidle 1\n", crew_screen), RunEnd::returned);
  EXPECT_TRUE(centre_column_is_clear());
  EXPECT_TRUE(shows_box(55, 255, 55, "crew stats", 2, 15)) << "the command column keeps its mark";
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
