#include "sector/starmap.h"

#include <string>

#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "core/sector.h"
#include "core/sound_events.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

// The sector of the map file; a name of no sector (which no save or jump gives) marks none.
Sector current_sector() {
  return Sector::from_file_name(game.map_file).value_or(Sector{0, 0});
}

// Boxes are 10 pixels apart: columns 1 to 5 start at x 260 to 300, and rows 1 to 5 at y 107 to
// 147, inside the area draw_panel fills.
std::int16_t box_x(int column) {
  return static_cast<std::int16_t>(250 + 10 * column);
}
std::int16_t box_y(int row) {
  return static_cast<std::int16_t>(97 + 10 * row);
}

void draw_panel() {
  draw_button({.x = 255, .y = 160, .width = 55, .label = "map:" + game.map_file.substr(0, 5)});
  draw_button({.x = 255, .y = 95, .width = 55, .label = "starmap", .style = 19, .text_colour = 14});
  fill_box(258, 106, 312, 160, 200);
  const Sector here = current_sector();
  for (int r = 1; r <= Sector::kRows; ++r) {
    for (int c = 1; c <= Sector::kColumns; ++c) {
      draw_button({.x = box_x(c), .y = box_y(r), .width = 4, .style = 126});
      if (c == here.column && r == here.row)
        draw_button({.x = box_x(c), .y = box_y(r), .width = 4, .style = 14});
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

// Side neighbours only, no diagonals. The grid does not wrap round, so sector (1, 1) offers just
// (2, 1) and (1, 2).
bool is_neighbour(int c, int r, Sector here) {
  return (c == here.column + 1 && r == here.row) || (c == here.column && r == here.row + 1) ||
         (c == here.column && r == here.row - 1) || (c == here.column - 1 && r == here.row);
}

void draw_jump_choices() {
  empty_registry();
  draw_button({.x = 255, .y = 19, .width = 55, .label = "hyperspace", .style = 2});
  draw_button({.x = 255, .y = 95, .width = 55, .label = "starmap", .style = 2, .text_colour = 14});
  draw_buttons(jump_buttons());
}

void log_line(std::int16_t y, const std::string& text) {
  draw_button({.x = 110, .y = y, .width = 148, .label = text, .style = kStyleTextOnly});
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

std::vector<Button> jump_buttons() {
  std::vector<Button> buttons{{.x = 255,
                               .y = 160,
                               .width = 55,
                               .label = "cancle",
                               .style = 4,
                               .text_colour = 14,
                               .clickable = true}};
  const Sector here = current_sector();
  for (int r = 1; r <= Sector::kRows; ++r) {
    for (int c = 1; c <= Sector::kColumns; ++c) {
      if (!is_neighbour(c, r, here)) continue;
      buttons.push_back({.x = box_x(c),
                         .y = box_y(r),
                         .width = 4,
                         .label = jump_label({c, r}),
                         .style = kStyleMarker,
                         .clickable = true});
    }
  }
  return buttons;
}

void starmap_screen(StarmapMode mode) {
  draw_panel();
  if (mode == StarmapMode::jump) run_jump_mode();
}

void hyperspace_effect() {
  show_message(">> Entering Hyperspace.");
  wait_seconds(1);
}

}  // namespace dh
