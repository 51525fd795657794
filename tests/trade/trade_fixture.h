// Shared pieces of the trade screen tests: assets, a ship in a fresh game's condition, a known
// item table, and checks of what the screen and the click registry show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/game_state.h"
#include "tests/support/screen_checks.h"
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

inline std::vector<std::string> registered_labels() {
  std::vector<std::string> labels;
  for (int i = 1; i <= click_registry.button_count; ++i) {
    labels.push_back(click_registry.slots[i].label);
  }
  return labels;
}

}  // namespace dh::test
