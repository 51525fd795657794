// Shared pieces of the trade screen tests: assets, a ship in a fresh game's condition, a known
// item table, and checks of what the screen and the click registry show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/game_state.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/images.h"
#include "toolkit/screen.h"
#include "trade/item_table.h"

namespace dh::test {

// A fresh game's ship, set field by field so the tests do not lean on the title screen.
inline void set_trade_ship(GameState& state) {
  state.credits = 250;
  state.power = state.power_max = 25;
  state.hp = state.hp_max = 50;
  state.armor = state.armor_max = 20;
  state.fuel = state.fuel_max = 50;
  state.food = state.food_max = 50;
  state.shield = state.shield_max = 25;
  state.ammo = state.ammo_max = 50;
  state.rock = state.rock_max = 50;
  state.ship = {"mining class", "mcs", 1};
  state.weapon = {"pulse gun", "pgw", 1};
  state.armor_kind = {"heavy steel", "hsa", 1};
  state.engine = {"power core", "pce", 1};
  state.ship_tech = state.weapon_tech = state.armor_tech = state.engine_tech = 1;
  state.crew = 1;
  state.crew_status = "well";
  state.payrate = 2;
  state.pay_interval = 14;
  state.last_payday = 5;
  state.xcor = state.ycor = 5;
}

struct TestItem {
  const char* code;
  const char* name;
  const char* grade;
};

// Six items per shop, in the shops' index ranges; grades chosen for the edge cases.
inline void fill_test_items() {
  const TestItem items[kItemCount] = {
      // weapons depot, factor 100
      {"pgw", "pulse gun", "1"},
      {"ibl", "ion blaster", "2"},
      {"hcn", "half cannon", "2.5"},
      {"lgn", "letter gun", "x"},
      {"nsp", "needle spray", "0.125"},
      {"rgn", "rail gun", "4"},
      // armor laboratory, factor 250
      {"hsa", "heavy steel", "1"},
      {"ttp", "titan plate", "2"},
      {"cbm", "carbon mesh", "3"},
      {"hpl", "half plate", "2.5"},
      {"crs", "crystal shell", "4"},
      {"nvs", "nova skin", "5"},
      // engine shop, factor 500
      {"pce", "power core", "1"},
      {"ion", "ion drive", "2"},
      {"fus", "fusion drive", "3"},
      {"wrp", "warp coil", "4"},
      {"grv", "gravity drive", "5"},
      {"qnt", "quantum drive", "6"},
      // ship hangar, factor 1500
      {"mcs", "mining class", "1"},
      {"ccs", "cargo class", "2"},
      {"fcs", "frigate class", "3"},
      {"dcs", "destroyer class", "4"},
      {"crc", "cruiser class", "5"},
      {"bcs", "battle class", "6"},
  };
  for (int i = 1; i <= kItemCount; ++i) {
    item_table.item_code[i] = items[i - 1].code;
    item_table.item_name[i] = items[i - 1].name;
    item_table.item_grade[i] = items[i - 1].grade;
  }
}

// Fresh globals, the built tiles, pictures and font in a temporary working directory, the ship
// of a fresh game and the test items.
class TradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    fill_tile_file_names();
    load_tiles();
    load_font("system1.fnt");
    set_trade_ship(game);
    fill_test_items();
  }
  TempWorkDir work_dir_{true};
};

// Passes when drawing over the screen changes no pixel in (x1, y1)-(x2, y2): that part of the
// screen already shows exactly this drawing. The screen is left as it was.
template <typename Draw>
::testing::AssertionResult already_shows(Draw draw, int x1, int y1, int x2, int y2) {
  const Framebuffer before = screen;
  draw();
  const Framebuffer expected = screen;
  screen = before;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (before.at(x, y) != expected.at(x, y)) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << int(before.at(x, y)) << ", expected "
               << int(expected.at(x, y));
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A box of draw_button with its label, given as the caller hands it to draw_button (width >= 0);
// rows limits the check to the box's top rows where a later box covers its bottom.
inline ::testing::AssertionResult shows_box(int y, int x, int width, const std::string& label,
                                            int style, int text_colour, int rows = 9) {
  return already_shows(
             [&] {
               draw_button(static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                           static_cast<std::int16_t>(width), label,
                           static_cast<std::int16_t>(style), static_cast<std::int16_t>(text_colour),
                           0);
             },
             x, y + 1, x + width + 4, y + rows)
         << " (looking for \"" << label << "\")";
}

// Free text in a colour on a plain background that runs from x to x2.
inline ::testing::AssertionResult shows_text(const std::string& text, int x, int y, int colour,
                                             int background, int x2) {
  return already_shows(
             [&] {
               fill_box(x, y, x2, y + 6, background);
               draw_text(text, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(colour));
             },
             x, y, x2, y + 6)
         << " (looking for \"" << text << "\")";
}

// Text drawn straight onto whatever lies below (only its set pixels are compared).
inline ::testing::AssertionResult shows_free_text(const std::string& text, int x, int y,
                                                  int colour) {
  return already_shows(
             [&] {
               draw_text(text, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(colour));
             },
             x, y, x + 5 * static_cast<int>(text.size()) - 1, y + 6)
         << " (looking for \"" << text << "\")";
}

inline std::vector<std::string> registered_labels() {
  std::vector<std::string> labels;
  for (int i = 1; i <= click_registry.button_count; ++i) {
    labels.push_back(click_registry.slots[i].label);
  }
  return labels;
}

}  // namespace dh::test
