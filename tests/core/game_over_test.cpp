#include "core/game_over.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/game_images.h"
#include "core/game_state.h"
#include "tests/core/status_panel_fixture.h"
#include "tests/support/screen_test.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh::test {
namespace {

using GameOverTest = ScreenTest;

// The last three fields are results. Upgrades is the sum of the four tech levels, goods is ammo +
// rock + fuel + food, and total is score + km + days + goods. Credits are shown but don't count:
// for the fresh ship 35 + 12 + 19 + 150 = 216. Each sum wraps to 16 bits, so 30000 + 3000 becomes
// -32536.
struct Totals {
  const char* name;
  std::int16_t score, km, credits, days, ammo, rock, fuel, food;
  std::int16_t ship_tech, weapon_tech, armor_tech, engine_tech;
  std::int16_t upgrades, goods, total;  // as the statistics must show them
};

// The whole screen as it must look: the picture, the title box and the eight lines.
Framebuffer expected_screen(const Totals& t) {
  const Framebuffer saved = screen;
  clear_screen();
  show_picture("gameover.img");
  draw_button({.x = 85, .y = 95, .width = 155, .label = "quest statistics", .style = 200});
  const std::array<std::pair<int, std::string>, 8> lines{{
      {105, "      score:" + num_text(t.score)},
      {115, "   total KM:" + num_text(t.km)},
      {125, "    credits:" + num_text(t.credits)},
      {135, "  Max level:" + num_text(t.ship_tech)},
      {145, "   upgrades:" + num_text(t.upgrades)},
      {155, "       days:" + num_text(t.days)},
      {165, "      goods:" + num_text(t.goods)},
      {185, "total score:" + num_text(t.total)},
  }};
  for (const auto& [y, text] : lines) draw_text(text, 85, static_cast<std::int16_t>(y), 53);
  const Framebuffer expected = screen;
  screen = saved;
  return expected;
}

TEST_F(GameOverTest, StatisticsAndFinalScoreWrapIn16Bits) {
  const Totals cases[] = {
      // Destroyed on day 0, nothing travelled, empty holds: the total is the score.
      {"empty ship", 120, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 4, 0, 120},
      {"fresh ship", 35, 12, -40, 19, 50, 50, 0, 50, 3, 1, 2, 1, 7, 150, 216},
      // 30000 + 3000 passes 32767 and comes back negative.
      {"wrapping goods", 100, 5, 250, 3, 30000, 3000, 0, 0, 1, 1, 1, 1, 4, -32536, -32428},
      {"wrapping total", 32000, 700, 9, 100, 10, 10, 0, 0, 32767, 1, 0, 0, -32768, 20, -32716},
  };
  for (const Totals& t : cases) {
    SCOPED_TRACE(t.name);
    game.score = t.score;
    game.km = t.km;
    game.credits = t.credits;
    game.days = t.days;
    game.ammo = t.ammo;
    game.rock = t.rock;
    game.fuel = t.fuel;
    game.food = t.food;
    game.research[kShipTech].level = t.ship_tech;
    game.research[kWeaponTech].level = t.weapon_tech;
    game.research[kArmorTech].level = t.armor_tech;
    game.research[kEngineTech].level = t.engine_tech;
    fill_box(0, 0, 319, 199, 99);  // the screen is cleared first
    EXPECT_THROW(game_over_screen(), ProgramEnd);
    const Framebuffer expected = expected_screen(t);
    EXPECT_TRUE(already_shows([&] { screen = expected; }, 0, 0, 319, 199));
  }
}

// An old key waiting in the buffer does not cut the statistics short; one pressed while they
// show does.
TEST_F(GameOverTest, WaitsFiveSecondsUnlessAKeyIsPressedMeanwhile) {
  const struct {
    bool key_before;
    const char* script;
    double seconds;
  } cases[] = {{false, "idle 1\n", 5.0}, {true, "idle 1\n", 5.0}, {false, "waitkey a 1500\n", 1.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    double waited = -1;
    const RunEnd end = run_with_script(c.script, [&] {
      if (c.key_before) key_queue().push("a");
      const double start = clock_seconds();
      try {
        game_over_screen();
      } catch (const ProgramEnd&) {
        waited = clock_seconds() - start;
        throw;
      }
    });
    EXPECT_EQ(end, RunEnd::program_ended);
    EXPECT_NEAR(waited, c.seconds, 0.011);
    key_queue().clear();
  }
}

}  // namespace
}  // namespace dh::test
