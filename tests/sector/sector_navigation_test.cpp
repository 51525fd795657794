/*
 * Drives navigate_screen with scripted clicks and checks the cells it offers, the move it records
 * in the global game and the scan or market that the reached cell opens. SectorTest writes a map
 * of stars but does not load it, so a test must call load_sector_map, directly or through
 * start_west_of, before it opens the screen. A run ends as script_finished when the script runs
 * out while a screen is still waiting, and as returned when the body comes back by itself. The
 * checks then read what the run left in game, click_registry and the pixels.
 */
#include "sector/navigation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/command_screen.h"
#include "tests/sector/sector_fixture.h"
#include "toolkit/text.h"

namespace dh::test {
namespace {

using NavigationTest = SectorTest;

// num_text puts a blank before a positive number, so label_of(6, 5) is " 6   5" with three blanks
// in the middle.
std::string label_of(int column, int row) {
  return num_text(column) + "  " + num_text(row);
}

// Labels of every cell in the block of columns x1..x2 and rows y1..y2.
std::set<std::string> block(int x1, int x2, int y1, int y2) {
  // Nothing is clipped to the grid here, so callers pass bounds within 1 to 10, as in block(9, 10,
  // 9, 10) for a ship in the corner.
  std::set<std::string> labels;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) labels.insert(label_of(x, y));
  }
  return labels;
}

// A new game at (5, 5) in a sector of stars with a cell of the kind to the east, at (6, 5).
void start_west_of(std::int16_t kind) {
  // Called once per case inside loops: it rewrites the map file and starts a new game, so the
  // position, fuel and score of the case before do not carry over.
  Cells cells = filled_cells(kStars);
  set_cell(cells, 6, 5, kind);
  write_map("DH3_3.MAP", cells);
  load_sector_map("DH3_3.MAP");
  set_new_game_values(game);
  game.map_file = "DH3_3.MAP";
  game.km = 0;
}

// A click inside the dot of cell (column, row), dx and dy from the top-left of its hit area.
std::string click_cell(int column, int row, int dx = 3, int dy = 4) {
  // With the default offsets, cell (6, 5) gives x = 90 + 79 + 3 = 172 and y = 75 + 14 + 4 = 93,
  // inside the hit area that starts at 169, 89.
  return "click " + std::to_string(15 * column + 79 + dx) + " " +
         std::to_string(15 * row + 14 + dy) + "\n";
}

TEST_F(NavigationTest, TheEngineLevelSetsTheBlockOfSelectableCells) {
  Cells holes = filled_cells(kStars);
  set_cell(holes, 4, 4, kBlank);
  set_cell(holes, 5, 5, kBlank);  // the ship's own cell
  std::set<std::string> around_holes = block(4, 6, 4, 6);
  around_holes.erase(label_of(4, 4));
  around_holes.erase(label_of(5, 5));
  // The level is the reach in columns and rows on each side of the ship, cut off at the grid's
  // edge: level 1 at (1, 1) leaves columns and rows 1 to 2, and level 0 only the ship's own cell.
  // Blank cells drop out, even the one under the ship.
  const struct {
    int x, y, level;
    bool holes;
    std::set<std::string> labels;
  } cases[] = {
      {5, 5, 1, false, block(4, 6, 4, 6)},
      {1, 1, 1, false, {" 1   1", " 2   1", " 1   2", " 2   2"}},
      {10, 10, 1, false, block(9, 10, 9, 10)},
      {5, 5, 2, false, block(3, 7, 3, 7)},
      {5, 5, 0, false, {" 5   5"}},
      {5, 5, 1, true, around_holes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " level " +
                 std::to_string(c.level));
    write_map("DH3_3.MAP", c.holes ? holes : filled_cells(kStars));
    load_sector_map("DH3_3.MAP");
    game.xcor = static_cast<std::int16_t>(c.x);
    game.ycor = static_cast<std::int16_t>(c.y);
    game.engine.level = static_cast<std::int16_t>(c.level);
    // No click is sent, so the screen is still open when the script ends and its regions remain
    // registered for the checks below.
    ASSERT_EQ(run_with_script("idle 3\n", [] { navigate_screen(arrival_screens()); }),
              RunEnd::script_finished);
    const ClickRegion& cancle = click_registry.slots[1];
    EXPECT_EQ(cancle.label, "cancle");
    EXPECT_EQ(cancle.x, 194);
    EXPECT_EQ(cancle.y, 177);
    EXPECT_EQ(cancle.width, 45);
    EXPECT_EQ(labels_after_the_first(), c.labels);
    // The label set hides duplicates; the count, with one added for "cancle", shows that no cell
    // was registered twice.
    EXPECT_EQ(click_registry.button_count, static_cast<int>(c.labels.size()) + 1);
  }
  // In the last case, registered row by row, column 6 of row 5 is the fourth dot; it sits
  // over the middle of its cell.
  EXPECT_EQ(click_registry.slots.at(5).label, label_of(6, 5));
  // 15 * 6 + 78 and 15 * 5 + 13, one pixel left of and above the first point that takes a click.
  EXPECT_EQ(click_registry.slots.at(5).x, 168);
  EXPECT_EQ(click_registry.slots.at(5).y, 88);
  EXPECT_EQ(click_registry.slots.at(5).width, 8);
}

TEST_F(NavigationTest, AMoveToStarsEndsTheTrailWhereThePointerWas) {
  load_sector_map("DH3_3.MAP");
  game.ship_moved = 0;
  // Column 6, row 5: the hit area is x 169 to 175, y 89 to 97; click near its top-left.
  ASSERT_EQ(run_with_script("idle 2\nclick 170 90\n", [] { navigate_screen(arrival_screens()); }),
            RunEnd::returned);
  EXPECT_EQ(game.xcor, 6);
  EXPECT_EQ(game.ycor, 5);
  EXPECT_EQ(game.km, 1);
  EXPECT_EQ(game.score, 5);
  EXPECT_EQ(game.ship_moved, 1);
  EXPECT_EQ(game.fuel, 50);  // the command screen charges it
  ASSERT_EQ(game.trail_count, 1);
  // The segment starts in the cell the ship left, (5, 5): 15 * 5 + 82 = 157 and 15 * 5 + 16 = 91.
  // Its end is the raw pointer position, not a point worked out from the target cell.
  EXPECT_EQ(game.trail_x1[1], 157);
  EXPECT_EQ(game.trail_y1[1], 91);
  EXPECT_EQ(game.trail_x2[1], 170);
  EXPECT_EQ(game.trail_y2[1], 90);
  EXPECT_EQ(get_pixel(170, 90), 14);  // the yellow line to the pointer
  EXPECT_EQ(get_pixel(169, 90), 14);
  EXPECT_TRUE(text_shown("drifthaul log: updated", 113, 91, 15));
  EXPECT_TRUE(text_shown("fuel: 1   km: 1", 113, 99, 15));
  EXPECT_TRUE(text_shown("nav bonus +5", 113, 107, 15));
  EXPECT_TRUE(text_shown(">> Entering Hyperspace.", 92, 177, 15));
}

TEST_F(NavigationTest, TheShipsOwnCellIsAFullMove) {
  load_sector_map("DH3_3.MAP");
  ASSERT_EQ(
      run_with_script("idle 2\n" + click_cell(5, 5), [] { navigate_screen(arrival_screens()); }),
      RunEnd::returned);
  EXPECT_EQ(game.xcor, 5);
  EXPECT_EQ(game.ycor, 5);
  EXPECT_EQ(game.km, 1);
  EXPECT_EQ(game.score, 5);
  EXPECT_EQ(game.ship_moved, 1);
  ASSERT_EQ(game.trail_count, 1);
  // The pointer position click_cell produced: 79 + 3 and 14 + 4 are its base and default offsets.
  EXPECT_EQ(game.trail_x2[1], 15 * 5 + 82);
  EXPECT_EQ(game.trail_y2[1], 15 * 5 + 18);
}

TEST_F(NavigationTest, TheTargetIsReadBackFromTheLabelForEveryPair) {
  load_sector_map("DH3_3.MAP");
  // A 10 makes its half of the label one character longer, so (1, 10) and (10, 1) split at
  // different places; a target read from fixed positions would fail on one of them.
  const struct { int x, y; } targets[] = {{1, 10}, {10, 1}, {10, 10}, {3, 5}, {1, 1}, {9, 10}};
  for (const auto& t : targets) {
    SCOPED_TRACE(std::to_string(t.x) + "," + std::to_string(t.y));
    // Each move changes the position, so the ship goes back to (10, 10), from where level 9 just
    // reaches column and row 1.
    game.xcor = 10, game.ycor = 10;
    game.engine.level = 9;
    ASSERT_EQ(run_with_script("idle 2\n" + click_cell(t.x, t.y),
                              [] { navigate_screen(arrival_screens()); }),
              RunEnd::returned);
    EXPECT_EQ(game.xcor, t.x);
    EXPECT_EQ(game.ycor, t.y);
  }
}

TEST_F(NavigationTest, AMoveWithAFullTrailDropsTheOldestSegment) {
  load_sector_map("DH3_3.MAP");
  game.trail_count = 60;
  // Each slot and coordinate gets its own value, so the checks can tell where a segment came from:
  // after the move slot 1 holds the old slot 2, slot 59 the old slot 60, and slot 60 the new
  // segment.
  for (int i = 1; i <= 60; ++i) {
    game.trail_x1[i] = static_cast<std::int16_t>(i);
    game.trail_y1[i] = static_cast<std::int16_t>(100 + i);
    game.trail_x2[i] = static_cast<std::int16_t>(200 + i);
    game.trail_y2[i] = static_cast<std::int16_t>(300 + i);
  }
  ASSERT_EQ(run_with_script("idle 2\nclick 170 90\n", [] { navigate_screen(arrival_screens()); }),
            RunEnd::returned);
  ASSERT_EQ(game.trail_count, 60);
  EXPECT_EQ(game.trail_x1[1], 2);
  EXPECT_EQ(game.trail_y2[1], 302);
  EXPECT_EQ(game.trail_x1[59], 60);
  EXPECT_EQ(game.trail_y1[59], 160);
  EXPECT_EQ(game.trail_x1[60], 157);
  EXPECT_EQ(game.trail_y1[60], 91);
  EXPECT_EQ(game.trail_x2[60], 170);
  EXPECT_EQ(game.trail_y2[60], 90);
  EXPECT_EQ(game.trail_x1[0], 0);  // slot 0 stays unused
}

TEST_F(NavigationTest, RocksAndTheBossStartTheScanAndStarsDoNot) {
  // The scan reads the keyboard, so the Escape is taken only when a scan runs; a scan's passes
  // also advance the clock.
  const struct {
    std::int16_t kind;
    bool scans;
  } cases[] = {{kStars, false}, {kSmallRocks, true}, {kLargeRocks, true}, {kBoss, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    start_west_of(c.kind);
    game.tick_counter = 0;
    ASSERT_EQ(run_with_script("idle 2\npress 170 90\nkey esc\n",
                              [] { navigate_screen(arrival_screens()); }),
              RunEnd::returned);
    EXPECT_EQ(game.xcor, 6);
    EXPECT_EQ(game.km, 1);
    // The two idle passes must not count as a scan, hence more than 2. For stars the Escape is
    // left unread and the screen still returns.
    EXPECT_EQ(game.tick_counter > 2, c.scans) << game.tick_counter;
    EXPECT_TRUE(text_shown("nav bonus +5", 113, 107, 15));
  }
}

TEST_F(NavigationTest, DockingOpensTheMarketAndTheFuelIsChargedOnTheNextPass) {
  const struct {
    std::int16_t kind;
    const char* exit_label;
    const char* leaving;
    int score;  // 5 for the move; leaving a commodity market adds its own 50
  } cases[] = {
      {kPlanet, "exit planet", "exiting planet market", 5},
      {kSpaceStation, "exit market", "exiting space station", 55},
      {kMoonbase, "exit market", "exiting moonbase dock", 55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaving);
    start_west_of(c.kind);
    game.ship_moved = 0;  // as the command screen leaves it before "navigate"
    bool left_with_message = false;
    // The wait holds the script until the market has registered its exit button, and the last idle
    // passes give the command screen time to charge the fuel.
    const std::string script = "idle 2\nclick 170 90\nwait \"" + std::string(c.exit_label) +
                               "\"\nidle 2\nclick \"" + c.exit_label + "\"\nidle 20\n";
    const auto body = [&] {
      navigate_screen(arrival_screens());
      // Looked at between the two screens, while the leaving message is still displayed and the
      // fuel is still 50; after command_screen it is 49.
      left_with_message = text_shown(c.leaving, 113, 99, 15) && game.fuel == 50;
      command_screen();
    };
    ASSERT_EQ(run_with_script(script, body), RunEnd::script_finished);
    EXPECT_TRUE(left_with_message);
    EXPECT_EQ(game.fuel, 49);
    EXPECT_EQ(game.ship_moved, 0);
    EXPECT_EQ(game.xcor, 6);
    EXPECT_EQ(game.score, c.score);
    EXPECT_EQ(game.km, 1);
    // The ship is drawn at the top-left of its new cell, (6, 5): 15 * 6 + 75 = 165 and 15 * 5 + 10
    // = 85.
    EXPECT_TRUE(image_shown(tile_image("ship_t.img"), 165, 85));
  }
}

}  // namespace
}  // namespace dh::test
