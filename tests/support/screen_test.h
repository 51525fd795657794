// The usual start of a screen test: fresh globals, a temporary working directory holding the
// built data files, the game's tiles, font and item table loaded from it, and a new game.
#pragma once

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "tests/support/test_support.h"

namespace dh::test {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    load_game_assets();
    set_new_game_values(game);
  }
  TempWorkDir work_dir_{true};
};

}  // namespace dh::test
