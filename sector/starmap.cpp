#include "sector/starmap.h"

#include <string>

#include "core/game_state.h"
#include "core/polling.h"
#include "toolkit/buttons.h"
#include "toolkit/layout.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/text.h"

namespace dh {

namespace {

struct Sector {
  int column;
  int row;
};

// The value of the n-th character (from 1) of the map file's name; 0 when it has none.
int name_digit(std::size_t n) {
  if (game.map_file.size() < n) return 0;
  return static_cast<int>(round_half_even(text_to_number(game.map_file.substr(n - 1, 1))));
}

// "DH3_3.MAP": the column is the 3rd character, the row the 5th.
Sector current_sector() {
  return {name_digit(3), name_digit(5)};
}

std::int16_t box_x(int column) {
  return static_cast<std::int16_t>(250 + 10 * column);
}
std::int16_t box_y(int row) {
  return static_cast<std::int16_t>(97 + 10 * row);
}

void draw_panel() {
  draw_button(160, 255, 55, "map:" + game.map_file.substr(0, 5), 0, 15, 0);
  draw_button(95, 255, 55, "starmap", 19, 14, 0);
  fill_box(258, 106, 312, 160, 200);
  const Sector here = current_sector();
  for (int r = 1; r <= 5; ++r) {
    for (int c = 1; c <= 5; ++c) {
      draw_button(box_y(r), box_x(c), 4, "", 126, 15, 0);
      if (c == here.column && r == here.row) draw_button(box_y(r), box_x(c), 4, "", 14, 15, 0);
    }
  }
  show_message("");
}

bool is_neighbour(int c, int r, Sector here) {
  return (c == here.column + 1 && r == here.row) || (c == here.column && r == here.row + 1) ||
         (c == here.column && r == here.row - 1) || (c == here.column - 1 && r == here.row);
}

void draw_jump_choices() {
  empty_registry();
  draw_button(19, 255, 55, "hyperspace", 2, 15, 0);
  draw_button(95, 255, 55, "starmap", 2, 14, 0);
  draw_button(160, 255, 55, "cancle", 4, 14, 1);
  const Sector here = current_sector();
  for (int r = 1; r <= 5; ++r) {
    for (int c = 1; c <= 5; ++c) {
      if (!is_neighbour(c, r, here)) continue;
      const std::string label = std::to_string(c) + "_" + std::to_string(r);
      draw_button(box_y(r), box_x(c), 4, label, kStyleMarker, 15, 1);
    }
  }
}

void log_line(std::int16_t y, const std::string& text) {
  draw_button(y, 110, 148, text, kStyleTextOnly, 15, 0);
}

void jump_to(const std::string& label) {
  game.map_file = "DH" + label + ".MAP";
  game.trail_count = 0;
  game.power = wrap16(game.power - 5);
  game.ship_moved = 1;
  show_message("engine sequence started.");
  play_sound(SoundEvent::hyperspace);
  wait_seconds(1);
  hyperspace_effect();
  log_line(90, "drifthaul log: updated");
  log_line(98, "new starmap location");
  log_line(106, "nav bonus score: +25");
  game.score = wrap16(game.score + 25);
  wait_seconds(1);
  show_message("activating sensors mode.");
  wait_seconds(1);
}

void run_jump_mode() {
  // A button still held from the "hyperspace" command must be released first.
  bool latch = true;
  draw_jump_choices();
  show_cursor();
  const ClickPass pass = wait_for_click(latch);
  if (pass.label == "cancle") return;
  if (game.power > 4) {
    jump_to(pass.label);
  } else {
    show_message("Not Enough Power (PP)", 4, 15);
    play_sound(SoundEvent::refused);
    wait_seconds(1);
  }
}

}  // namespace

void starmap_screen(StarmapMode mode) {
  draw_panel();
  if (mode == StarmapMode::jump) run_jump_mode();
}

void hyperspace_effect() {
  show_message(">> Entering Hyperspace.");
  wait_seconds(1);
}

}  // namespace dh
