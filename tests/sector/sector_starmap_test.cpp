/*
 * Drives the starmap screen against the shared game state that the fixture prepares. The preview
 * is called directly and returns by itself, while the jump screen waits for input and so runs
 * under run_with_script, whose result tells whether the screen returned or the script ran out
 * first. The tests then read back game, click_registry and the drawn pixels.
 */
#include "sector/starmap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/sector/sector_fixture.h"

namespace dh::test {
namespace {

using StarmapTest = SectorTest;

TEST_F(StarmapTest, PreviewDrawsThePanelWithTheCurrentSectorYellow) {
  game.map_file = "DH2_4.MAP";
  // Preset to a count other than zero, so that the check after the call catches a preview that
  // clears the registry as well as one that adds to it.
  click_registry.button_count = 3;
  starmap_screen(StarmapMode::preview);
  EXPECT_EQ(click_registry.button_count, 3);  // preview registers nothing
  EXPECT_EQ(get_pixel(272, 140), 14);         // column 2, row 4: box x 270, y 138 to 146
  EXPECT_EQ(get_pixel(282, 140), 126);
  EXPECT_EQ(get_pixel(272, 130), 126);
  EXPECT_EQ(get_pixel(259, 107), 200);  // the panel's ground between the boxes
  EXPECT_TRUE(text_shown("map:DH2_4", 258, 161, 15));
}

TEST_F(StarmapTest, JumpModeOffersTheNeighboursInsideTheStarmap) {
  // Labels are column_row. Both run from 1 to 5, so an inner sector has four neighbours, an edge
  // such as 5_3 three and a corner two.
  const struct {
    const char* map_file;
    std::set<std::string> labels;
  } cases[] = {
      {"DH3_3.MAP", {"4_3", "3_4", "3_2", "2_3"}},
      {"DH1_1.MAP", {"2_1", "1_2"}},
      {"DH5_3.MAP", {"5_2", "4_3", "5_4"}},
      {"DH5_5.MAP", {"4_5", "5_4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map_file);
    game.map_file = c.map_file;
    // The script only idles, so the screen is still waiting when it ends and its buttons are still
    // registered.
    ASSERT_EQ(run_with_script("idle 3\n", [] { starmap_screen(StarmapMode::jump); }),
              RunEnd::script_finished);
    ASSERT_GE(click_registry.button_count, 1);
    EXPECT_EQ(click_registry.slots[1].label, "cancle");
    EXPECT_EQ(labels_after_the_first(), c.labels);
    // A set hides duplicates. The count, with one added for cancle, catches a neighbour registered
    // twice.
    EXPECT_EQ(click_registry.button_count, static_cast<int>(c.labels.size()) + 1);
  }
  // From the last sector, 5_4 comes first (row order) and sits at its box.
  EXPECT_EQ(click_registry.slots[2].label, "5_4");
  // Boxes step by 10 pixels: column 2 starts at 270 in the preview, so column 5 starts at 270 + 3
  // * 10 = 300.
  EXPECT_EQ(click_registry.slots[2].x, 300);
  EXPECT_EQ(click_registry.slots[2].y, 138);
  EXPECT_EQ(click_registry.slots[2].width, 8);
}

TEST_F(StarmapTest, AJumpWithFivePowerLeavesNone) {
  // Exactly the price of a jump, the lowest power that still allows one.
  game.power = 5;
  game.score = 10;
  game.ship_moved = 0;
  game.trail_count = 7;
  // Away from the cell (5, 5), so that a jump which reset the position would show.
  game.xcor = 2, game.ycor = 9;
  const GameState before = game;
  ASSERT_EQ(run_with_script("idle 2\nclick \"3_2\"\n", [] { starmap_screen(StarmapMode::jump); }),
            RunEnd::returned);
  EXPECT_EQ(game.map_file, "DH3_2.MAP");
  EXPECT_EQ(game.power, 0);
  EXPECT_EQ(game.score, 35);
  EXPECT_EQ(game.ship_moved, 1);
  EXPECT_EQ(game.trail_count, 0);
  EXPECT_EQ(game.xcor, 2);
  EXPECT_EQ(game.ycor, 9);
  EXPECT_EQ(game.km, before.km);
  EXPECT_EQ(game.fuel, before.fuel);  // the command screen charges it
  EXPECT_TRUE(text_shown("activating sensors mode.", 92, 177, 15));
  EXPECT_TRUE(text_shown("nav bonus score: +25", 113, 107, 15));
}

TEST_F(StarmapTest, FourPowerIsRefusedAndCancleChangesNothing) {
  for (const char* script : {"idle 2\nclick \"4_3\"\n", "idle 2\nclick \"cancle\"\n"}) {
    SCOPED_TRACE(script);
    // Reset for each script, so that the second does not start from what the first left behind.
    set_new_game_values(game);
    game.map_file = "DH3_3.MAP";
    game.power = 4;
    game.ship_moved = 0;
    game.trail_count = 2;
    GameState expected = game;
    ASSERT_EQ(run_with_script(script, [] { starmap_screen(StarmapMode::jump); }), RunEnd::returned);
    // Only the clock moves while the screen waits.
    expected.tick_counter = game.tick_counter;
    expected.tick_limit = game.tick_limit;
    expected.clock_minor = game.clock_minor;
    EXPECT_EQ(describe_game_state(game), describe_game_state(expected));
  }
  // The refusal is the last message: red box, white text.
  set_new_game_values(game);
  game.map_file = "DH3_3.MAP";
  game.power = 4;
  // The loop ended with cancle, so the refused jump is played again to have its message on the
  // screen.
  ASSERT_EQ(run_with_script("idle 2\nclick \"4_3\"\n", [] { starmap_screen(StarmapMode::jump); }),
            RunEnd::returned);
  EXPECT_TRUE(text_shown("Not Enough Power (PP)", 92, 177, 15));
  EXPECT_EQ(get_pixel(230, 182), 4);
}

TEST_F(StarmapTest, AButtonStillHeldOnEntryMustBeReleasedFirst) {
  // The dot of 4_3 is hit at (294, 131); held from the start it is not a press.
  ASSERT_EQ(run_with_script("press 294 131\nidle 100\n", [] { starmap_screen(StarmapMode::jump); }),
            RunEnd::script_finished);
  EXPECT_EQ(game.map_file, "DH3_3.MAP");
  // The same point pressed afresh does jump, so the first run failed because the button was held
  // and not because the point missed.
  ASSERT_EQ(run_with_script("idle 2\nclick 294 131\n", [] { starmap_screen(StarmapMode::jump); }),
            RunEnd::returned);
  EXPECT_EQ(game.map_file, "DH4_3.MAP");
}

}  // namespace
}  // namespace dh::test
