#include "trade/research_lab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/trade/trade_fixture.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/platform.h"

namespace dh::test {
namespace {

class ResearchLabTest : public TradeTest {
 protected:
  RunEnd run_lab(const std::string& script) {
    return run_with_script(script, [] { research_lab_screen(); });
  }
};

// The exit button is the last one registered, so waiting for it means the four rows above it are
// already drawn.
const std::string kOpen = "wait \"exit lab\"\n";

std::string clicks(const std::string& label, int times = 1) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "click \"" + label + "\"\n";
  return script;
}

// The width that was handed to draw_button for the progress bar of the row at row_y, read from
// the bar's fill (colour 1) in its last row but one, below the text.
// The cost line under a row; the level box covers the middle of its top row.
::testing::AssertionResult shows_cost_line(int y, const std::string& text) {
  return already_shows(
             [&] {
               draw_button(
                   {.x = 100, .y = static_cast<std::int16_t>(y), .width = 140, .label = text});
             },
             100, y + 2, 244, y + 9)
         << " (looking for \"" << text << "\")";
}

int bar_width(int row_y) {
  // The line is drawn at row_y + 8 and draw_button adds 1, so the box covers row_y + 9 to row_y +
  // 17. For the row at 95 this samples row 111, just above the bottom edge.
  const int y = row_y + 8 + 1 + 7;
  // Column 100 is the bar's edge in another colour, so the fill of a bar to the right begins at
  // 101. With width 46 the fill ends at 149 and the edge is at 150, which gives 150 - 104 = 46.
  // Width 0 still has fill in columns 101 to 103.
  if (screen.at(101, y) == 1) {
    int x = 101;
    while (screen.at(x + 1, y) == 1) ++x;
    return x + 1 - 104;  // the right edge is at x + width + 4
  }
  // A bar drawn to the left has its fill from 99 downwards. With width -20 the fill ends at 85 and
  // the edge is at 84, which gives 84 - 104 = -20.
  if (screen.at(99, y) == 1) {
    int x = 99;
    while (screen.at(x - 1, y) == 1) --x;
    return x - 1 - 104;  // a negative width puts the left edge at x + width + 4
  }
  return -1000;  // no bar
}

TEST_F(ResearchLabTest, ShowsTheFourTechnologiesWithTheirCostsAndLevels) {
  game.research[kWeaponTech].level = 2;
  ASSERT_EQ(run_lab(kOpen), RunEnd::script_finished);
  const std::vector<std::string> expected = {"ship technology", "weapons technology",
                                             "armor technology", "engine technology", "exit lab"};
  EXPECT_EQ(registered_labels(), expected);
  EXPECT_EQ(click_registry.slots[2].y, 116);
  EXPECT_EQ(click_registry.slots[2].width, 94);
  EXPECT_TRUE(shows_box({.x = 255, .y = 28, .width = 55, .label = "research", .style = 2}));
  EXPECT_TRUE(
      shows_box({.x = 75, .y = 10, .width = 174, .label = "research laboratory", .style = 19}));
  EXPECT_TRUE(
      shows_box({.x = 100, .y = 95, .width = 90, .label = "ship technology", .style = 19}, 8))
      << "the cost line covers the button's lowest row";
  EXPECT_TRUE(
      shows_box({.x = 195, .y = 115, .width = 45, .label = "lvl: 2", .text_colour = 53}, 8));
  EXPECT_TRUE(shows_cost_line(103, "cr: 130 ro: 25 fo: 20"));
  EXPECT_TRUE(shows_cost_line(123, "cr: 140 ro: 16 fo: 10"));
  EXPECT_TRUE(shows_cost_line(143, "cr: 60 ro: 7 fo: 4"));
  EXPECT_TRUE(shows_cost_line(163, "cr: 62 ro: 12 fo: 14"));
  EXPECT_TRUE(shows_box({.x = 186, .y = 175, .width = 55, .label = "exit lab", .style = 4}));
  EXPECT_TRUE(already_shows([] { put_image(80, 153, tile_image("pwr_t.img"), PutAction::opaque); },
                            80, 153, 94, 167));
}

TEST_F(ResearchLabTest, StartingShipTechnologyInANewGame) {
  ASSERT_EQ(run_lab(clicks("ship technology") + "idle 1\n"), RunEnd::script_finished);
  EXPECT_EQ(game.credits, 120);
  EXPECT_EQ(game.rock, 25);
  EXPECT_EQ(game.food, 30);
  EXPECT_EQ(game.research[kShipTech].days, 5);
  EXPECT_EQ(game.research[kShipTech].start, 0);
  EXPECT_EQ(game.research[kShipTech].busy, 1);
  EXPECT_EQ(bar_width(95), 0);  // on its first day the bar is empty, nothing left of the row
  EXPECT_TRUE(already_shows(
      [] {
        draw_button(
            {.x = 100, .y = 103, .width = 0, .label = "upgrading lvl: 2 days: 6", .style = 1});
      },
      90, 104, 250, 112));
}

struct CostCase {
  std::int16_t credits, rock, food;
  bool starts;
};

TEST_F(ResearchLabTest, EveryCostMustBeStrictlyCovered) {
  // The first case has one more of everything than the cost of 130, 25 and 20. Each of the others
  // lowers just one figure to the exact cost, which must block the start and take nothing.
  const CostCase cases[] = {
      {131, 26, 21, true},
      {130, 26, 21, false},
      {131, 25, 21, false},
      {131, 26, 20, false},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.credits << "/" << c.rock << "/" << c.food);
    set_new_game_values(game);
    // The first case leaves this research running, and a running technology ignores clicks, so the
    // row must be idle before the next case.
    game.research[kShipTech].busy = game.research[kShipTech].days = 0;
    game.credits = c.credits;
    game.rock = c.rock;
    game.food = c.food;
    ASSERT_EQ(run_lab(clicks("ship technology") + "idle 1\n"), RunEnd::script_finished);
    EXPECT_EQ(game.research[kShipTech].busy, c.starts ? 1 : 0);
    EXPECT_EQ(game.credits, c.starts ? 1 : c.credits);
    EXPECT_EQ(game.rock, c.starts ? 1 : c.rock);
    EXPECT_EQ(game.food, c.starts ? 1 : c.food);
  }
}

TEST_F(ResearchLabTest, CostsAndLengthGrowWithTheLevel) {
  game.research[kWeaponTech].level = 2;
  game.credits = 500;
  game.days = 9;
  ASSERT_EQ(run_lab(clicks("weapons technology") + "idle 1\n"), RunEnd::script_finished);
  // At level 2 the costs are 140, 16 and 10: 500 - 140 = 360, 50 - 16 = 34 and 50 - 10 = 40.
  EXPECT_EQ(game.credits, 360);
  EXPECT_EQ(game.rock, 34);
  EXPECT_EQ(game.food, 40);
  EXPECT_EQ(game.research[kWeaponTech].days, 6);
  EXPECT_EQ(game.research[kWeaponTech].start, 9);
}

TEST_F(ResearchLabTest, ARunningTechnologyIgnoresClicks) {
  game.research[kShipTech].days = 5;
  game.research[kShipTech].start = 0;
  game.research[kShipTech].busy = 1;
  game.credits = 5000;
  ASSERT_EQ(run_lab(clicks("ship technology") + "idle 1\n"), RunEnd::script_finished);
  // The credits would cover a second start many times over, so only the busy state can be what
  // refuses the click.
  EXPECT_EQ(game.credits, 5000);
  EXPECT_EQ(game.research[kShipTech].days, 5);
  EXPECT_EQ(game.research[kShipTech].level, 1);
}

TEST_F(ResearchLabTest, AThreeDayResearchFillsItsBarDayByDay) {
  struct Day {
    std::int16_t days;
    int bar;
    const char* text;
  };
  const Day progress[] = {
      {10, 0, "upgrading lvl: 2 days: 4"},  // -1 days gone: an empty bar
      {11, 0, "upgrading lvl: 2 days: 3"},
      {12, 46, "upgrading lvl: 2 days: 2"},
      {13, 94, "upgrading lvl: 2 days: 1"},
  };
  for (const Day& day : progress) {
    SCOPED_TRACE(day.days);
    game.research[kWeaponTech].days = 3;
    game.research[kWeaponTech].start = 10;
    game.research[kWeaponTech].busy = 1;
    game.days = day.days;
    ASSERT_EQ(run_lab(kOpen), RunEnd::script_finished);
    EXPECT_EQ(bar_width(115), day.bar);
    EXPECT_EQ(game.research[kWeaponTech].busy, 1);
    EXPECT_TRUE(already_shows(
        [&] {
          draw_button({.x = 100,
                       .y = 123,
                       .width = static_cast<std::int16_t>(day.bar),
                       .label = day.text,
                       .style = 1});
        },
        94, 124, 250, 132));
  }
  game.days = 14;
  ASSERT_EQ(run_lab(kOpen), RunEnd::script_finished);
  EXPECT_EQ(bar_width(115), -1000) << "the message replaces the full bar";
  EXPECT_TRUE(shows_box({.x = 100, .y = 123, .width = 140, .label = "+Ammo MAX"}));
  EXPECT_EQ(game.research[kWeaponTech].level, 2);
  EXPECT_EQ(game.research[kWeaponTech].busy, 0);
  EXPECT_EQ(game.research[kWeaponTech].days, 0);
  EXPECT_EQ(game.research[kWeaponTech].start, 0);
  EXPECT_EQ(game.ammo_max, 54);
}

struct GainCase {
  Technology tech;
  std::int16_t ship_level;
  std::vector<std::int16_t GameState::*> raised;
  std::int16_t gain;
};

TEST_F(ResearchLabTest, CompletionRaisesTheCapacitiesByShipLevelPlusOneTimesTheNewLevel) {
  using G = GameState;
  // The gains are (1 + 1) * 2 = 4 at ship level 1 and (2 + 1) * 2 = 6 at ship level 2.
  const GainCase cases[] = {
      {kShipTech, 1, {&G::rock_max, &G::fuel_max, &G::hp_max, &G::food_max}, 4},
      {kArmorTech, 1, {&G::armor_max, &G::shield_max}, 4},
      {kEngineTech, 2, {&G::power_max}, 6},
  };
  const std::vector<std::int16_t G::*> all = {&G::rock_max,   &G::fuel_max, &G::hp_max,
                                              &G::food_max,   &G::ammo_max, &G::armor_max,
                                              &G::shield_max, &G::power_max};
  for (const GainCase& c : cases) {
    set_new_game_values(game);
    game.ship.level = c.ship_level;
    game.research[c.tech].days = 2;
    game.research[c.tech].busy = 1;
    game.days = 3;
    const GameState before = game;
    ASSERT_EQ(run_lab(kOpen), RunEnd::script_finished);
    EXPECT_EQ(game.research[c.tech].level, 2);
    // Goes through all eight capacities, so one that rises without belonging to the technology
    // fails the test too.
    for (const auto capacity : all) {
      bool raised = false;
      for (const auto r : c.raised) raised = raised || r == capacity;
      EXPECT_EQ(game.*capacity, before.*capacity + (raised ? c.gain : 0));
    }
  }
}

// Notes the research state at every pause, then pauses as the headless backend does.
class PauseRecorder : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  struct Pause {
    int seconds;
    std::int16_t ship_tech, weapon_tech, rock_max, ammo_max;
    double clock;
  };
  void wait_seconds(int n) override {
    // The entry is made before the base class waits, so it holds the state and the clock at the
    // start of the pause.
    pauses.push_back({n, game.research[kShipTech].level, game.research[kWeaponTech].level,
                      game.rock_max, game.ammo_max, clock_seconds()});
    HeadlessBackend::wait_seconds(n);
  }
  std::vector<Pause> pauses;
};

TEST_F(ResearchLabTest, ResearchesDueTogetherCompleteInTableOrderEachWithItsPause) {
  game.research[kWeaponTech].days = game.research[kShipTech].days = 1;
  game.research[kWeaponTech].busy = game.research[kShipTech].busy = 1;
  game.days = 5;
  PauseRecorder recorder(parse_script(kOpen), [] { return std::string(); });
  install_backend(&recorder);
  // The recorder is installed without run_with_script, so the exception that ends a script arrives
  // here and has to be caught by the test.
  EXPECT_THROW(research_lab_screen(), ScriptFinished);
  const double clock_after = clock_seconds();
  // The recorder is a local object, so it must be uninstalled before it goes out of scope, and
  // before the assertion below, which may leave the function early.
  install_backend(nullptr);

  ASSERT_EQ(recorder.pauses.size(), 2u);
  const auto& ship = recorder.pauses[0];
  const auto& weapons = recorder.pauses[1];
  EXPECT_EQ(ship.seconds, 1);
  EXPECT_EQ(ship.ship_tech, 2) << "the ship completes first";
  EXPECT_EQ(ship.weapon_tech, 1);
  // The level is already raised when the pause begins, but the capacity is not. It has risen from
  // 50 to 54 by the second pause, while ammo_max is then still waiting.
  EXPECT_EQ(ship.rock_max, 50) << "the gains follow the pause";
  EXPECT_EQ(weapons.seconds, 1);
  EXPECT_EQ(weapons.weapon_tech, 2);
  EXPECT_EQ(weapons.rock_max, 54);
  EXPECT_EQ(weapons.ammo_max, 50);
  EXPECT_GE(weapons.clock, ship.clock + 1);
  EXPECT_GE(clock_after, kStartSeconds + 2);
  EXPECT_EQ(game.ammo_max, 54);
}

TEST_F(ResearchLabTest, ANewDayRedrawsTheRows) {
  game.research[kWeaponTech].days = 3;
  game.research[kWeaponTech].start = 10;
  game.research[kWeaponTech].busy = 1;
  game.days = 10;
  game.tick_counter = 30000;
  game.clock_minor = 50;  // the next tick begins day 11
  ASSERT_EQ(run_lab("idle 5\n"), RunEnd::script_finished);
  EXPECT_EQ(game.days, 11);
  EXPECT_EQ(game.lab_refresh_flag, 0) << "the laboratory consumes the flag";
  // 11 - 10 - 1 = 0 days are gone, so the bar is empty on day 11 as it was on day 10. The day and
  // the cleared flag above are what show the redraw.
  EXPECT_EQ(bar_width(115), 0);
}

TEST_F(ResearchLabTest, ARunningResearchOfNoLengthCompletesInsteadOfDividingByZero) {
  game.research[kEngineTech].level = 0;  // a level a save file may hold: its research lasts 0 days
  game.credits = 10;
  ASSERT_EQ(run_lab(clicks("engine technology") + "idle 1\n"), RunEnd::script_finished);
  EXPECT_EQ(game.credits, 10) << "level 0 costs nothing";
  EXPECT_EQ(game.research[kEngineTech].level, 1);
  EXPECT_EQ(game.research[kEngineTech].busy, 0);
  EXPECT_EQ(game.power_max, 27);
  EXPECT_TRUE(shows_box({.x = 100, .y = 163, .width = 140, .label = "+Power MAX"}));
}

TEST_F(ResearchLabTest, LeavingClearsTheCentreAndLeavesTheScore) {
  game.score = 12;
  ASSERT_EQ(run_lab(clicks("exit lab") + "idle 1\n"), RunEnd::returned);
  EXPECT_EQ(game.score, 12);
  EXPECT_EQ(game.panel_drawn, 0) << "the status panel is not redrawn here";
  EXPECT_TRUE(centre_column_is_clear());
}

}  // namespace
}  // namespace dh::test
