#include "core/status_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "tests/core/status_panel_fixture.h"
#include "tests/support/screen_test.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace dh::test {
namespace {

using StatusPanelTest = ScreenTest;

// The first row of each block sits one pixel above its background, on whatever lies there.
int background_top(int y) {
  // For y 20 the background starts at 21, while for y 27 it starts at 27. The check needs this, or
  // it would expect background colour in a pixel row that the panel does not paint.
  return (y == 20 || y == 87 || y == 126 || y == 151) ? y + 1 : y;
}
// The label backgrounds are colour 200 and reach x 35; the value area is colour 126 to x 71.
::testing::AssertionResult label_shows(const std::string& label, int y, int colour) {
  return shows_text(label, 14, y, colour, 200, 35, background_top(y));
}
::testing::AssertionResult value_shows(const std::string& value, int y) {
  return shows_text(value, 40, y, 53, 126, 71, background_top(y));
}

// The pointers to members let one loop set any gauge and its maximum without a branch per field.
struct GaugeCase {
  std::int16_t GameState::*value;
  std::int16_t GameState::*maximum;
  std::int16_t amount;
  std::int16_t capacity;
  const char* label;
  int y;
  int colour;
};

TEST_F(StatusPanelTest, GaugeLabelsAreGreenThenYellowThenWhite) {
  // Green (10) needs at least the maximum less 10: 40 of 50 passes and 39 does not. What is left
  // is yellow (14) when low, such as 9, and white (15) otherwise.
  const GaugeCase cases[] = {
      {&GameState::hp, &GameState::hp_max, 40, 50, "  hp:", 27, 10},
      {&GameState::hp, &GameState::hp_max, 39, 50, "  hp:", 27, 15},
      {&GameState::hp, &GameState::hp_max, 9, 50, "  hp:", 27, 14},
      // Green is tested first: 5 is low, but within 10 of a maximum of 15.
      {&GameState::shield, &GameState::shield_max, 5, 15, "  sp:", 48, 10},
      {&GameState::power, &GameState::power_max, 0, 25, "  pp:", 62, 14},
      {&GameState::fuel, &GameState::fuel_max, 45, 50, "fuel:", 87, 10},
      {&GameState::food, &GameState::food_max, 20, 50, "food:", 94, 15},
      {&GameState::rock, &GameState::rock_max, 50, 50, "rock:", 101, 10},
      {&GameState::ammo, &GameState::ammo_max, 3, 50, "ammo:", 133, 14},
      // The maximum less 10 wraps in 16 bits to 32758: 100 is not near it.
      {&GameState::rock, &GameState::rock_max, 100, -32768, "rock:", 101, 15},
  };
  for (const GaugeCase& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.amount) + " of " +
                 std::to_string(c.capacity));
    // Restores the other gauges, so only the one under test is away from its usual amount.
    set_new_game_values(game);
    game.*c.value = c.amount;
    game.*c.maximum = c.capacity;
    // Forces a full drawing. Otherwise the label backgrounds would not be repainted and the new
    // label would lie over the previous case's.
    game.panel_drawn = 0;
    draw_status_panel();
    EXPECT_TRUE(label_shows(c.label, c.y, c.colour));
  }
}

// A low gauge is heard once as its label turns yellow, again only after it has recovered.
TEST_F(StatusPanelTest, LowFuelAndFoodWarnOnceAsTheyRunLow) {
  const SoundRecorder sounds;
  set_new_game_values(game);
  draw_status_panel();
  game.fuel = 9;
  draw_status_panel();
  draw_status_panel();
  game.food = 3;
  game.hp = 2;  // no sound for the hull's gauge: the scan's hits are heard instead
  draw_status_panel();
  game.fuel = 30;
  draw_status_panel();
  game.fuel = 5;
  draw_status_panel();
  EXPECT_EQ(sounds.heard, (std::vector<std::string>{"low_fuel", "low_food", "low_fuel"}));
}

TEST_F(StatusPanelTest, FreshShipShowsEveryRow) {
  draw_status_panel();
  EXPECT_TRUE(shows_box({.x = 75, .y = 1, .width = 174, .label = "score: 0", .style = 23}));
  EXPECT_TRUE(
      shows_box({.x = 10, .y = 10, .width = 59, .label = "ship", .style = 19, .text_colour = 14}));
  EXPECT_TRUE(shows_box(
      {.x = 10, .y = 181, .width = 59, .label = "scanner", .style = 19, .text_colour = 7}));
  EXPECT_TRUE(label_shows("  ap:", 41, 15));
  EXPECT_TRUE(label_shows("cred:", 108, 15));
  EXPECT_TRUE(label_shows("  km:", 172, 15));
  EXPECT_TRUE(value_shows("mcs 1", 20));
  EXPECT_TRUE(value_shows("50", 27));
  EXPECT_TRUE(value_shows("hsa 1", 34));
  EXPECT_TRUE(value_shows("pce 1", 55));
  EXPECT_TRUE(value_shows("250", 108));
  EXPECT_TRUE(value_shows("pgw 1", 126));
  EXPECT_TRUE(value_shows("5", 151));
  EXPECT_TRUE(value_shows("0", 165));
  EXPECT_EQ(game.panel_drawn, 1);
}

TEST_F(StatusPanelTest, NegativeNumbersKeepTheirSign) {
  game.credits = -37;
  game.score = -5;
  game.engine = {"power core", "", -2};  // no code: the leading blank goes, the sign stays
  draw_status_panel();
  EXPECT_TRUE(value_shows("-37", 108));
  EXPECT_TRUE(value_shows("-2", 55));
  EXPECT_TRUE(shows_box({.x = 75, .y = 1, .width = 174, .label = "score:-5", .style = 23}));
}

TEST_F(StatusPanelTest, DrawnPanelRedrawsOnlyScoreGaugesAndValues) {
  draw_status_panel();
  // Paint over everything: what comes back shows what a second call draws.
  fill_box(0, 0, 319, 199, 99);
  game.hp = 9;
  game.km = 12;
  draw_status_panel();
  EXPECT_TRUE(filled_with(10, 11, 73, 19, 99)) << "the \"ship\" head came back";
  EXPECT_TRUE(filled_with(12, 21, 13, 76, 99)) << "the label background came back";
  EXPECT_TRUE(shows_text("  hp:", 14, 27, 14, 99, 35));
  EXPECT_TRUE(filled_with(14, 41, 35, 47, 99)) << "a fixed label was drawn again";
  EXPECT_TRUE(value_shows("9", 27));
  EXPECT_TRUE(value_shows("12", 172));
  EXPECT_TRUE(shows_box({.x = 75, .y = 1, .width = 174, .label = "score: 0", .style = 23}));

  game.panel_drawn = 0;
  draw_status_panel();
  EXPECT_TRUE(
      shows_box({.x = 10, .y = 77, .width = 59, .label = "cargo", .style = 19, .text_colour = 14}));
  EXPECT_TRUE(label_shows("  ap:", 41, 15));
}

struct EndCase {
  std::int16_t GameState::*field;
  std::int16_t value;
  const char* name;
};

TEST_F(StatusPanelTest, GameEndsWhenHullFoodCrewOrFuelRunsOut) {
  const EndCase cases[] = {{&GameState::fuel, 0, "fuel 0"},
                           {&GameState::fuel, -1, "fuel -1"},
                           {&GameState::hp, 0, "hp 0"},
                           {&GameState::hp, -3, "hp -3"},
                           {&GameState::food, 0, "food 0"},
                           {&GameState::crew, 0, "crew 0"},
                           {&GameState::food, -32768, "food -32768"}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the field changed by the previous case, so each ending has a single cause. Negative
    // amounts count as run out, just like 0.
    set_new_game_values(game);
    game.*c.field = c.value;
    EXPECT_THROW(show_status_or_end_game(), ProgramEnd);
  }
  set_new_game_values(game);
  // One is the smallest amount that keeps the game going, here for all four fields at once.
  game.fuel = 1;
  game.hp = 1;
  game.food = 1;
  game.crew = 1;
  EXPECT_NO_THROW(show_status_or_end_game());
  game.fuel = 0;
  EXPECT_NO_THROW(draw_status_panel()) << "the drawing alone never ends the game";
}

}  // namespace
}  // namespace dh::test
