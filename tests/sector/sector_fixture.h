// Shared pieces of the sector tests: map fixtures, a playable game and text checks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "core/game_images.h"
#include "core/game_state.h"
#include "sector/sector_map.h"
#include "tests/support/pattern_font.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"

namespace dh::test {

using Cells = std::array<std::int16_t, 100>;  // row by row, as the file holds them

inline Cells filled_cells(std::int16_t kind) {
  Cells cells;
  cells.fill(kind);
  return cells;
}

inline void set_cell(Cells& cells, int column, int row, std::int16_t kind) {
  cells[(row - 1) * 10 + (column - 1)] = kind;
}

// The map maker's printed form: a header line, then one value a line, CR LF.
inline void write_map(const std::string& name, const Cells& cells) {
  std::string text = "-------------------drifthaul version 1 map maker : test\r\n";
  for (const std::int16_t value : cells) {
    text += (value < 0 ? "" : " ") + std::to_string(value) + " \r\n";
  }
  write_file(name, text);
}

inline void write_text(const std::string& name, const std::string& text) {
  write_file(name, text);
}

inline std::multiset<std::string> registered_labels() {
  std::multiset<std::string> labels;
  for (int i = 1; i <= click_registry.button_count; ++i)
    labels.insert(click_registry.slots[i].label);
  return labels;
}

// The labels registered after the first region: the cells or sectors offered beside "cancle".
inline std::set<std::string> labels_after_the_first() {
  std::set<std::string> labels;
  for (int i = 2; i <= click_registry.button_count; ++i)
    labels.insert(click_registry.slots[i].label);
  return labels;
}

// A fresh run in a temporary directory with the built tiles, a new game in DH3_3.MAP at (5, 5),
// and a map of stars everywhere unless a test writes its own.
class SectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    dir_ = std::make_unique<TempWorkDir>(true);
    fill_tile_file_names();
    load_tiles();
    load_pattern_font();
    set_new_game_values(game);
    game.map_file = "DH3_3.MAP";
    write_map("DH3_3.MAP", filled_cells(kStars));
  }
  void TearDown() override {
    dir_.reset();
    reset_globals();
  }

 private:
  std::unique_ptr<TempWorkDir> dir_;
};

}  // namespace dh::test
