// Helpers for the panel and screen tests: a ship in a fresh game's condition, and checks that
// a part of the screen already shows a given drawing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/game_state.h"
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

// Passes when running draw over the screen changes no pixel inside (x1, y1)-(x2, y2): the
// screen already shows exactly that drawing there. The screen is left as it was.
inline ::testing::AssertionResult already_shows(const std::function<void()>& draw, int x1, int y1,
                                                int x2, int y2) {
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

// The text in colour on a plain background, from x to x2 (so trailing extra characters count).
// The background starts at background_y (when the top rows lie on something else).
inline ::testing::AssertionResult shows_text(const std::string& text, int x, int y, int colour,
                                             int background, int x2, int background_y = -1) {
  return already_shows(
             [&] {
               fill_box(x, background_y < 0 ? y : background_y, x2, y + 6, background);
               draw_text(text, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                         static_cast<std::int16_t>(colour));
             },
             x, y, x2, y + 6)
         << " (looking for \"" << text << "\")";
}

// A box of draw_button (with its text), as the caller passes y, x and width.
inline ::testing::AssertionResult shows_box(int y, int x, int width, const std::string& label,
                                            int style, int text_colour) {
  return already_shows(
             [&] {
               draw_button(static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                           static_cast<std::int16_t>(width), label,
                           static_cast<std::int16_t>(style), static_cast<std::int16_t>(text_colour),
                           0);
             },
             x, y + 1, x + width + 4, y + 9)
         << " (looking for \"" << label << "\")";
}

// Every pixel of the rectangle's interior has the colour.
inline ::testing::AssertionResult filled_with(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.at(x, y) != colour) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int(screen.at(x, y)) << ", expected " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The centre column as a closing screen leaves it: black inside a grey outline.
inline ::testing::AssertionResult centre_column_is_clear() {
  auto result = already_shows(
      [] {
        fill_box(75, 10, 253, 190, 0);
        draw_box(75, 10, 253, 190, 22);
      },
      75, 10, 253, 190);
  return result;
}

}  // namespace dh::test
