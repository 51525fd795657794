#include "crew/cargo_bay.h"

#include <gtest/gtest.h>

#include <array>

#include "core/game_images.h"
#include "core/game_state.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_test.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/screen.h"

namespace dh::test {
namespace {

using CargoBayTest = ScreenTest;

::testing::AssertionResult cargo_row_shows(std::int16_t y, const std::string& text) {
  return shows_box({.x = 100, .y = y, .width = 140, .label = text});
}

TEST_F(CargoBayTest, ShowsHoldsWithTheirCapacities) {
  game.credits = -5;
  game.rock = 7;
  EXPECT_EQ(run_with_script("idle 3\n", cargo_bay_screen), RunEnd::script_finished);
  EXPECT_TRUE(shows_box({.x = 255, .y = 37, .width = 55, .label = "cargo bay", .style = 2}));
  EXPECT_TRUE(
      shows_box({.x = 75, .y = 10, .width = 174, .label = "cargo bay inventory", .style = 19}));
  EXPECT_TRUE(shows_box({.x = 100,
                         .y = 95,
                         .width = 140,
                         .label = "item        qty     max",
                         .style = kStyleTextOnly}));
  EXPECT_TRUE(cargo_row_shows(105, "food     : 50 / 50"));
  EXPECT_TRUE(cargo_row_shows(115, "rock     : 7 / 50"));
  EXPECT_TRUE(cargo_row_shows(125, "credits  :-5 / 0"));
  EXPECT_TRUE(cargo_row_shows(135, "ammo     : 50 / 50"));
  EXPECT_TRUE(cargo_row_shows(145, "fuel     : 50 / 50"));
  EXPECT_TRUE(shows_box({.x = 186, .y = 175, .width = 55, .label = "exit cargo", .style = 4}));
  ASSERT_EQ(click_registry.button_count, 1);
  EXPECT_EQ(click_registry.slots[1].label, "exit cargo");
  // The icons' left strips, left of the picture and above the next icon.
  const std::array<std::pair<const char*, int>, 5> icons{{{"foo_t.img", 103},
                                                          {"rock2_t.img", 113},
                                                          {"cre_t.img", 123},
                                                          {"amm_t.img", 133},
                                                          {"fue_t.img", 143}}};
  for (const auto& icon : icons) {
    const int y = icon.second;
    const ImageBuffer& image = tile_image(icon.first);
    EXPECT_TRUE(
        already_shows([&] { put_image(80, y, image, PutAction::opaque); }, 80, y, 84, y + 9))
        << icon.first;
  }
}

TEST_F(CargoBayTest, ExitCargoLeavesTheCentreColumnClear) {
  EXPECT_EQ(run_with_script("click \"exit cargo\"\nidle 1\n", cargo_bay_screen), RunEnd::returned);
  EXPECT_TRUE(centre_column_is_clear());
}

TEST_F(CargoBayTest, NewDayRedrawsTheRowsAtTheNextPass) {
  game.days = 18;  // a payday: food and credits both change
  // The clock starts close to the turn of the day, so the 40 idle passes carry it across while the
  // screen is open.
  game.tick_counter = 29990;
  game.clock_minor = 50;
  EXPECT_EQ(run_with_script("idle 40\n", cargo_bay_screen), RunEnd::script_finished);
  // The screen clears the flag once it has redrawn, so a value of 0 together with the new amounts
  // shows that the request was handled. Food went from 50 to 49 and credits from 250 to 248.
  EXPECT_EQ(game.cargo_refresh_flag, 0);
  EXPECT_TRUE(cargo_row_shows(105, "food     : 49 / 50"));
  EXPECT_TRUE(cargo_row_shows(125, "credits  : 248 / 0"));
}

}  // namespace
}  // namespace dh::test
