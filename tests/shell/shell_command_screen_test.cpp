/*
 * Plays scripts against the command screen and checks what it draws, which command a press runs
 * and what that costs. The screen keeps running until exit is chosen, so most runs end with
 * RunEnd::script_finished, and the tests read the buttons, the game fields and the pixels as the
 * last pass left them. Fuel is charged on the first pass and again after a jump or a cancelled
 * navigation, which is why the expected values are 49 and then 48.
 */
#include "shell/command_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sector/sector_fixture.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"

namespace dh::test {
namespace {

using CommandScreenTest = SectorTest;

// Where each command's button is hit (its middle, one row below the drawn box's top).
constexpr const char* kClickExit = "click 280 186\n";

TEST_F(CommandScreenTest, RedrawRegistersTheSevenCommandsAndTheFirstPassTakesOneFuel) {
  ASSERT_EQ(run_with_script("idle 3\n", [] { command_screen(); }), RunEnd::script_finished);
  const std::vector<std::string> expected{"navigate",   "hyperspace", "research", "cargo bay",
                                          "crew stats", "save game",  "exit"};
  ASSERT_EQ(click_registry.button_count, 7);
  // Registry slots count from 1 and the vector from 0, hence the i - 1.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(click_registry.slots[i].label, expected[i - 1]);
    EXPECT_EQ(click_registry.slots[i].x, 255);
    EXPECT_EQ(click_registry.slots[i].width, 59);
  }
  EXPECT_EQ(click_registry.slots[1].y, 11);
  EXPECT_EQ(click_registry.slots[7].y, 182);
  EXPECT_EQ(game.fuel, 49);
  EXPECT_EQ(game.ship_moved, 0);
  EXPECT_TRUE(image_shown(tile_image("ship_t.img"), 150, 85));  // cell (5, 5)
}

TEST_F(CommandScreenTest, GridShowsKindsZeroToSevenAndNothingForOtherValues) {
  // A known tile everywhere else makes the odd cells in row 1 and the trail in row 9 easy to tell
  // apart.
  Cells cells = filled_cells(kStars);
  set_cell(cells, 1, 1, 9);
  set_cell(cells, 2, 1, kBoss);
  set_cell(cells, 3, 1, kBlank);
  set_cell(cells, 4, 1, -1);
  // Must be written before the screen starts, because the sector is read from this file.
  write_map("DH3_3.MAP", cells);
  game.trail_count = 1;  // a horizontal segment across row 9, clear of the marker
  game.trail_x1[1] = 100, game.trail_y1[1] = 150, game.trail_x2[1] = 220, game.trail_y2[1] = 150;
  ASSERT_EQ(run_with_script("idle 3\n", [] { command_screen(); }), RunEnd::script_finished);

  // A cell's corner is at x = 75 + 15 * column, y = 10 + 15 * row, so cell (2, 1) is drawn at
  // (105, 25).
  EXPECT_TRUE(image_shown(tile_image("enemy1_t.img"), 105, 25));
  EXPECT_TRUE(image_shown(tile_image("blank_t.img"), 120, 25));
  EXPECT_TRUE(image_shown(tile_image("star_t.img"), 150, 25));
  EXPECT_EQ(get_pixel(160, 150), 2);
  // One row below the trail the star is untouched. Cell (5, 9) starts at (150, 145), so screen
  // point (160, 151) is tile pixel (10, 6).
  EXPECT_EQ(get_pixel(160, 151), tile_image("star_t.img").pixel(10, 6));

  // Cells of value 9 and -1 keep the background band.
  const Framebuffer shown = screen;
  // This overwrites the screen, so the finished picture had to be copied first.
  draw_background();
  // The left edges of columns 1 and 4, which hold 9 and -1.
  for (const int left : {90, 135}) {
    for (int y = 25; y < 40; ++y) {
      for (int x = left; x < left + 15; ++x)
        ASSERT_EQ(shown.at(x, y), screen.at(x, y)) << x << "," << y;
    }
  }
}

// Opens the command screen and reports which screen a click at (mx, my) opened.
std::string opened_by_click(int mx, int my) {
  const std::string script =
      "click " + std::to_string(mx) + " " + std::to_string(my) + "\nidle 5\n";
  if (run_with_script(script, [] { command_screen(); }) != RunEnd::script_finished)
    return "returned";
  // Navigation and the starmap both register cancle first, so only its x tells them apart. Seven
  // buttons led by navigate mean that the command screen is showing.
  const ClickRegion& first = click_registry.slots[1];
  if (first.label == "cancle" && first.x == 194) return "navigate";
  if (first.label == "cancle" && first.x == 255) return "hyperspace";
  if (first.label == "navigate" && click_registry.button_count == 7) return "nothing";
  return "unknown";
}

TEST_F(CommandScreenTest, HitAreasAreShiftedOneRowDownSoTheTopRowOfHyperspaceIsNavigate) {
  // The navigate box starts at (255, 11) and is 59 wide, so its edge columns are 255 and 314, and
  // neither responds. Its hits run from row 12 to row 20, and row 21 is the first for hyperspace.
  const struct {
    int mx, my;
    const char* opened;
  } cases[] = {
      {270, 20, "navigate"},  // top row of the "hyperspace" box
      {270, 21, "hyperspace"}, {270, 12, "navigate"},
      {270, 11, "nothing"},  // top row of the "navigate" box
      {255, 15, "nothing"},  // left edge column
      {314, 15, "nothing"},  // right edge column
      {313, 15, "navigate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
    // A pass leaves this at 0, so it is set again to give each case the same start.
    game.ship_moved = 1;
    EXPECT_EQ(opened_by_click(c.mx, c.my), c.opened);
  }
}

TEST_F(CommandScreenTest, ExitReturnsAndClearsPanelDrawn) {
  // Set beforehand, so that a 0 afterwards must come from the exit.
  game.panel_drawn = 1;
  EXPECT_EQ(run_with_script(kClickExit, [] { command_screen(); }), RunEnd::returned);
  EXPECT_EQ(game.panel_drawn, 0);
}

TEST_F(CommandScreenTest, APressDraggedOntoAButtonDoesNotRunIt) {
  game.panel_drawn = 1;
  // The press begins away from the buttons and is still held when it reaches exit. If that counted
  // as a press, the screen would return and panel_drawn would be cleared.
  const char* script = "idle 2\npress 40 100\nidle 5\nmove 280 186\nidle 50\n";
  EXPECT_EQ(run_with_script(script, [] { command_screen(); }), RunEnd::script_finished);
  EXPECT_EQ(game.panel_drawn, 1);
}

TEST_F(CommandScreenTest, AHeldButtonRunsOneCommandOnly) {
  // "save game" is followed by a one-second pause; held over 5000 polls it must run once, not
  // once for every pass after its redraw.
  double seconds = 0;
  const auto body = [&] {
    try {
      command_screen();
    } catch (const ScriptFinished&) {
      // The clock is read at the moment the script ends. The exception is then passed on, because
      // run_with_script needs it to report script_finished.
      seconds = clock_seconds();
      throw;
    }
  };
  EXPECT_EQ(run_with_script("idle 2\npress 280 178\nidle 5000\n", body), RunEnd::script_finished);
  // The script accounts for 2 + 5000 = 5002 polls. Taking their time and the starting time away
  // leaves the pauses, about one second for a single save; a save on every pass would go far
  // beyond the upper limit.
  const double paused = seconds - kStartSeconds - 5002.0 / kPollsPerSecond;
  EXPECT_GT(paused, 0.9);
  EXPECT_LT(paused, 3.0);
}

TEST_F(CommandScreenTest, AJumpLoadsTheNewSectorAndChargesOneFuel) {
  Cells east = filled_cells(kSmallRocks);
  // The planet lies in the ship's own cell, so the last check also shows that the ship is drawn
  // over it.
  set_cell(east, 5, 5, kPlanet);
  write_map("DH4_3.MAP", east);
  game.trail_count = 3;
  const char* script = "idle 2\nclick \"hyperspace\"\nclick \"4_3\"\nidle 5\n";
  ASSERT_EQ(run_with_script(script, [] { command_screen(); }), RunEnd::script_finished);
  EXPECT_EQ(game.map_file, "DH4_3.MAP");
  EXPECT_EQ(sector_map.cells, east);
  // One unit for the first pass and one for arriving in the new sector.
  EXPECT_EQ(game.fuel, 48);
  EXPECT_EQ(game.power, 20);
  EXPECT_EQ(game.score, 25);
  EXPECT_EQ(game.trail_count, 0);
  EXPECT_EQ(game.xcor, 5);
  EXPECT_EQ(game.ycor, 5);
  EXPECT_EQ(game.km, 0);
  EXPECT_TRUE(image_shown(tile_image("ship_t.img"), 150, 85));
}

TEST_F(CommandScreenTest, NavigationCancelledCostsOneFuelAndNothingElse) {
  // The final idle gives the command screen time to come back and take its second unit of fuel.
  const char* script = "idle 2\nclick \"navigate\"\nclick \"cancle\"\nidle 5\n";
  ASSERT_EQ(run_with_script(script, [] { command_screen(); }), RunEnd::script_finished);
  EXPECT_EQ(game.fuel, 48);
  EXPECT_EQ(game.km, 0);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.trail_count, 0);
  EXPECT_EQ(game.xcor, 5);
  EXPECT_EQ(game.ycor, 5);
  EXPECT_EQ(game.ship_moved, 0);
  EXPECT_EQ(click_registry.slots[1].label, "navigate");  // back on the command screen
}

}  // namespace
}  // namespace dh::test
