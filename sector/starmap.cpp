#include "sector/starmap.h"

#include <string>

#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "core/sector.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/text.h"

namespace dh {

namespace {

// The sector of the map file; a name of no sector (which no save or jump gives) marks none.
Sector current_sector() {
  return Sector::from_file_name(game.map_file).value_or(Sector{0, 0});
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
  for (int r = 1; r <= Sector::kRows; ++r) {
    for (int c = 1; c <= Sector::kColumns; ++c) {
      draw_button(box_y(r), box_x(c), 4, "", 126, 15, 0);
      if (c == here.column && r == here.row) draw_button(box_y(r), box_x(c), 4, "", 14, 15, 0);
    }
  }
  show_message("");
}

// A jump's dot is labelled "4_3"; only the starmap's own dots are clicked.
std::string jump_label(Sector sector) {
  return std::to_string(sector.column) + "_" + std::to_string(sector.row);
}
Sector sector_of_jump_label(const std::string& label) {
  return {label[0] - '0', label[2] - '0'};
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
  for (int r = 1; r <= Sector::kRows; ++r) {
    for (int c = 1; c <= Sector::kColumns; ++c) {
      if (!is_neighbour(c, r, here)) continue;
      draw_button(box_y(r), box_x(c), 4, jump_label({c, r}), kStyleMarker, 15, 1);
    }
  }
}

void log_line(std::int16_t y, const std::string& text) {
  draw_button(y, 110, 148, text, kStyleTextOnly, 15, 0);
}

void jump_to(const std::string& label) {
  game.map_file = sector_of_jump_label(label).file_name();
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
