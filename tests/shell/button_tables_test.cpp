// Every screen's table of buttons: it is what the screen registers, and no two of its hit areas
// share a pixel, so a click never lands on a button the player cannot see is in front.
//
// The one place where hit areas may overlap by design lies between screens, not within one: the
// title adds its buttons to the regions the screen before it left, and those, registered first,
// would win where they overlap (they only bring the cursor back). The screen before the title
// is the command screen (game over ends the program), and its column lies clear of the title's
// buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/sector.h"
#include "crew/cargo_bay.h"
#include "crew/crew_screens.h"
#include "sector/navigation.h"
#include "sector/sector_map.h"
#include "sector/starmap.h"
#include "shell/command_screen.h"
#include "shell/title.h"
#include "tests/sector/sector_fixture.h"
#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "trade/commodity_market.h"
#include "trade/item_table.h"
#include "trade/planet_market.h"
#include "trade/research_lab.h"

namespace dh::test {
namespace {

// The registry a table leaves when it is drawn on an empty one.
ClickRegistry registry_of(const std::vector<Button>& table) {
  empty_registry();
  draw_buttons(table);
  return click_registry;
}

std::string describe(const ClickRegion& region) {
  return "\"" + region.label + "\" at " + std::to_string(region.x) + "," +
         std::to_string(region.y) + " width " + std::to_string(region.width);
}

// Each pair of regions that a pointer anywhere on the screen (the pointer reaches -1 to 318
// and -1 to 198) presses both of, once, with the first pixel they share.
std::vector<std::string> overlaps(const ClickRegistry& registry) {
  std::vector<std::string> found;
  std::vector<std::vector<bool>> reported(registry.button_count + 1,
                                          std::vector<bool>(registry.button_count + 1));
  for (std::int16_t my = -1; my < kScreenHeight; ++my) {
    for (std::int16_t mx = -1; mx < kScreenWidth; ++mx) {
      int first = 0;
      for (int slot = 1; slot <= registry.button_count; ++slot) {
        if (!region_contains(registry.slots[slot], mx, my)) continue;
        if (first == 0) {
          first = slot;
        } else if (!reported[first][slot]) {
          reported[first][slot] = true;
          found.push_back(describe(registry.slots[first]) + " and " +
                          describe(registry.slots[slot]) + " both at " + std::to_string(mx) + "," +
                          std::to_string(my));
        }
      }
    }
  }
  return found;
}

struct Screen {
  const char* name;
  std::function<void()> open;
  std::function<std::vector<Button>()> table;
};

std::vector<Screen> screens() {
  return {
      {"title", title_pass, title_buttons},
      {"command", command_screen, command_column_buttons},
      {"navigation", [] { navigate_screen(arrival_screens()); }, navigation_buttons},
      {"jump", [] { starmap_screen(StarmapMode::jump); }, jump_buttons},
      {"station", [] { commodity_market_screen("s"); },
       [] { return commodity_market_buttons("s"); }},
      {"moonbase", [] { commodity_market_screen("m"); },
       [] { return commodity_market_buttons("m"); }},
      {"planet", planet_market_screen, planet_market_buttons},
      {"ship hangar", [] { equipment_shop("ship hangar"); },
       [] { return equipment_shop_buttons("ship hangar"); }},
      {"weapons depot", [] { equipment_shop("weapons depot"); },
       [] { return equipment_shop_buttons("weapons depot"); }},
      {"armor laboratory", [] { equipment_shop("armor laboratory"); },
       [] { return equipment_shop_buttons("armor laboratory"); }},
      {"engine shop", [] { equipment_shop("engine shop"); },
       [] { return equipment_shop_buttons("engine shop"); }},
      {"research", research_lab_screen, research_lab_buttons},
      {"cargo bay", cargo_bay_screen, cargo_bay_buttons},
      {"crew", crew_screen, crew_buttons},
  };
}

class ButtonTables : public SectorTest {
 protected:
  void SetUp() override {
    SectorTest::SetUp();
    load_item_table();
    load_sector_map(game.map_file);
  }
};

// A screen whose registry is its table, drawn in the table's order, is one the overlap checks
// below speak for.
TEST_F(ButtonTables, EachScreenRegistersItsTableAndNothingElse) {
  for (const Screen& screen : screens()) {
    SCOPED_TRACE(screen.name);
    // Idles until the screen has drawn and is polling; then the run stops.
    ASSERT_EQ(run_with_script("idle 600000\n", screen.open), RunEnd::script_finished);
    const ClickRegistry shown = click_registry;
    const ClickRegistry table = registry_of(screen.table());
    ASSERT_GT(table.button_count, 0);
    ASSERT_EQ(shown.button_count - shown.screen_first + 1, table.button_count);
    for (int slot = 1; slot <= table.button_count; ++slot) {
      const ClickRegion& region = shown.slots[shown.screen_first + slot - 1];
      EXPECT_EQ(describe(region), describe(table.slots[slot]));
    }
  }
}

TEST_F(ButtonTables, NoTwoButtonsOfAScreenShareAHitPixel) {
  for (const Screen& screen : screens()) {
    SCOPED_TRACE(screen.name);
    EXPECT_EQ(overlaps(registry_of(screen.table())), std::vector<std::string>{});
  }
}

// The tables that change with the game, at their fullest: every cell in the engine's reach,
// and the jump choices from every sector.
TEST_F(ButtonTables, NavigationAndJumpsNeverOverlapWhereverTheShipIs) {
  game.engine.level = 10;
  for (const std::int16_t at : {1, 5, 10}) {
    game.xcor = game.ycor = at;
    const ClickRegistry cells = registry_of(navigation_buttons());
    EXPECT_EQ(cells.button_count, 1 + 100) << "cancle and every cell";
    EXPECT_EQ(overlaps(cells), std::vector<std::string>{}) << "ship at " << at;
  }
  for (int row = 1; row <= Sector::kRows; ++row) {
    for (int column = 1; column <= Sector::kColumns; ++column) {
      game.map_file = Sector{column, row}.file_name();
      EXPECT_EQ(overlaps(registry_of(jump_buttons())), std::vector<std::string>{}) << game.map_file;
    }
  }
}

// The title comes back after "exit" with the command column still registered before it.
TEST_F(ButtonTables, TheTitlesButtonsLieClearOfTheCommandColumnLeftUnderThem) {
  std::vector<Button> both = command_column_buttons();
  for (const Button& button : title_buttons()) both.push_back(button);
  EXPECT_EQ(overlaps(registry_of(both)), std::vector<std::string>{});
}

// The check itself finds an overlap, naming both buttons and a shared pixel, and passes two
// buttons that only touch: the hit area is strictly inside the box.
TEST_F(ButtonTables, TheOverlapCheckSeesOneSharedPixelAndNotATouch) {
  const Button left{.x = 100, .y = 50, .width = 20, .label = "left", .clickable = true};
  Button right = left;
  right.label = "right";
  right.x = 124;  // left's hit area ends at column 123, right's begins at 125
  EXPECT_EQ(overlaps(registry_of({left, right})), std::vector<std::string>{});
  right.x = 122;
  EXPECT_EQ(overlaps(registry_of({left, right})),
            std::vector<std::string>{
                "\"left\" at 100,51 width 24 and \"right\" at 122,51 width 24 both at 123,52"});
  Button below = left;
  below.label = "below";
  below.y = 59;  // rows 61 to 69 against left's 52 to 60
  EXPECT_EQ(overlaps(registry_of({left, below})), std::vector<std::string>{});
  below.y = 58;
  EXPECT_EQ(overlaps(registry_of({left, below})).size(), 1u);
}

}  // namespace
}  // namespace dh::test
