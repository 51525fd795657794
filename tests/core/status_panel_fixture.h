// Helpers for the panel and screen tests: a ship in a fresh game's condition, and the shared
// checks that a part of the screen already shows a given drawing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_state.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_test.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"

namespace dh::test {

// The ship of a fresh game: the title screen's new-game values.
inline void set_fresh_ship(GameState& state) {
  set_new_game_values(state);
}

}  // namespace dh::test
