// Shared pieces of the trade screen tests: assets, a ship in a fresh game's condition, a known
// item table, and checks of what the screen and the click registry show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "core/game_state.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_test.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"
#include "trade/item_table.h"

namespace dh::test {

// A fresh game's ship: the title screen's new-game values.
inline void set_trade_ship(GameState& state) {
  set_new_game_values(state);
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

// A screen test (fresh globals, the built data in a temporary working directory, a new game)
// with the test items in place of the shipped ones.
class TradeTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    fill_test_items();
  }
};

inline std::vector<std::string> registered_labels() {
  std::vector<std::string> labels;
  for (int i = 1; i <= click_registry.button_count; ++i) {
    labels.push_back(click_registry.slots[i].label);
  }
  return labels;
}

}  // namespace dh::test
