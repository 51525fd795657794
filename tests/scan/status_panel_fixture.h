// Helpers for the panel and screen tests: a ship in a fresh game's condition, and the shared
// checks that a part of the screen already shows a given drawing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/game_state.h"
#include "tests/support/screen_checks.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"

namespace dh::test {

// The ship of a fresh game, set field by field so these tests stand on their own.
inline void set_fresh_ship(GameState& state) {
  state.credits = 250;
  state.power = 25;
  state.score = 0;
  state.hp = 50;
  state.armor = 20;
  state.fuel = 50;
  state.food = 50;
  state.shield = 25;
  state.ammo = 50;
  state.rock = 50;
  state.hp_max = 50;
  state.armor_max = 20;
  state.fuel_max = 50;
  state.shield_max = 25;
  state.ammo_max = 50;
  state.rock_max = 50;
  state.food_max = 50;
  state.power_max = 25;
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
  state.xcor = 5;
  state.ycor = 5;
}

}  // namespace dh::test
