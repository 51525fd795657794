#include "shell/command_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/crew_panel.h"
#include "core/game_clock.h"
#include "core/game_images.h"
#include "core/game_state.h"
#include "core/save_load.h"
#include "core/status_panel.h"
#include "crew/cargo_bay.h"
#include "crew/crew_screens.h"
#include "scan/scan_mode.h"
#include "sector/navigation.h"
#include "sector/sector_map.h"
#include "sector/starmap.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "trade/commodity_market.h"
#include "trade/planet_market.h"
#include "trade/research_lab.h"

namespace dh {

namespace {

// Tile image of each tile kind 0 to 7; any other cell value gets none.
constexpr std::array<const char*, 8> kKindImages{"blank_t.img", "star_t.img",  "rock_t.img",
                                                 "moon_t.img",  "plan_t.img",  "stat_t.img",
                                                 "rock2_t.img", "enemy1_t.img"};

// Where the ship arrives: a scan at rocks and at the boss, then the hyperspace effect.
void scan_cell(std::int16_t kind) {
  // The counts are drawn in this order, one statement each, so the sequence of random numbers
  // does not depend on the compiler's order of evaluating arguments.
  if (kind == kSmallRocks) {
    const std::int16_t rocks = round16(random_unit() * 10);
    const std::int16_t enemies = round16(random_unit() * 2);
    scan_mode(rocks, enemies, 1);
  } else if (kind == kLargeRocks) {
    scan_mode(20, 0, 0);
  } else if (kind == kBoss) {
    scan_mode(0, round16(random_unit() * 10 + 1), 1);
  } else {
    return;
  }
  hyperspace_effect();
}

// Only the kinds navigation docks at (station, planet, moonbase) come here.
void open_market(std::int16_t kind) {
  if (kind == kSpaceStation) {
    commodity_market_screen("s");
  } else if (kind == kPlanet) {
    planet_market_screen();
  } else {
    commodity_market_screen("m");
  }
}

constexpr Arrival kArrival{scan_cell, open_market};

// What the command screen does once a command is done.
enum class After { stay, leave };

// A row of the command column: its button, and the command it runs when clicked (a heading
// runs none and is not clickable). The text is what is drawn, registered and clicked by scripts.
struct ColumnEntry {
  std::int16_t y;
  const char* text;
  std::int16_t box_colour;
  std::int16_t text_colour;
  After (*command)();
};

After navigate() {
  navigate_screen(kArrival);
  return After::stay;
}
After hyperspace() {
  starmap_screen(StarmapMode::jump);
  return After::stay;
}
After research() {
  research_lab_screen();
  return After::stay;
}
After cargo_bay() {
  cargo_bay_screen();
  return After::stay;
}
After crew_stats() {
  crew_screen();
  return After::stay;
}
After save() {
  save_game();
  wait_seconds(1);
  return After::stay;
}
After leave() {
  game.panel_drawn = 0;
  return After::leave;
}

constexpr std::array<ColumnEntry, 8> kCommandColumn{{
    {10, "navigate", 126, 77, navigate},
    {19, "hyperspace", 126, 77, hyperspace},
    {28, "research", 126, 77, research},
    {37, "cargo bay", 126, 77, cargo_bay},
    {46, "personel", 19, 14, nullptr},
    {55, "crew stats", 126, 77, crew_stats},
    {172, "save game", 126, 77, save},
    {181, "exit", 126, 77, leave},
}};

struct Cell {
  std::int16_t column = 0;
  std::int16_t row = 0;
};

int cell_left(int column) {
  return 75 + 15 * column;
}
int cell_top(int row) {
  return 10 + 15 * row;
}

void draw_grid() {
  std::array<const ImageBuffer*, kKindImages.size()> images{};
  for (std::size_t k = 0; k < kKindImages.size(); ++k) images[k] = &tile_image(kKindImages[k]);
  for (int y = 1; y <= 10; ++y) {
    for (int x = 1; x <= 10; ++x) {
      const int kind = sector_map.at(x, y);
      if (kind < 0 || kind >= static_cast<int>(images.size())) continue;
      put_image(cell_left(x), cell_top(y), *images[kind], PutAction::opaque);
    }
  }
}

void draw_trail() {
  // The table has 60 slots; a count beyond it draws only what the table holds.
  const int count = std::min<int>(game.trail_count, kTrailSlots);
  for (int i = 1; i <= count; ++i) {
    draw_line(game.trail_x1[i], game.trail_y1[i], game.trail_x2[i], game.trail_y2[i], 2);
  }
}

void redraw() {
  load_sector_map(game.map_file);
  draw_button(
      {.x = 75, .y = 1, .width = 174, .label = "score:" + num_text(game.score), .style = 23});
  draw_button({.x = 75, .y = 10, .width = 174, .label = "main sensors manager", .style = 23});
  draw_background();
  draw_box(75, 10, 253, 190, 22);
  empty_registry();
  draw_button({.x = 10, .y = 1, .width = 59, .label = "statistics", .style = 23});
  draw_box(10, 10, 73, 190, 22);
  draw_grid();
  draw_box(89, 24, 240, 175, 15);
  draw_button({.x = 255, .y = 1, .width = 55, .label = "command", .style = 19, .text_colour = 14});
  draw_box(255, 10, 314, 190, 22);
  draw_buttons(command_column_buttons());
  draw_button({.x = 75, .y = 10, .width = 174, .label = "main sensors manager", .style = 19});
  draw_crew_panel();
  starmap_screen(StarmapMode::preview);
  draw_trail();
  show_cursor();
}

// The ship marker; a cell off the grid that would put it off the screen is not drawn.
void put_marker(const Cell& marker, const ImageBuffer& ship) {
  const int x = cell_left(marker.column), y = cell_top(marker.row);
  if (image_fits(x, y, ship)) put_image(x, y, ship, PutAction::opaque);
}

// Polls until a registered entry is pressed; returns its slot.
int poll_for_command(Cell& marker, bool& latch, const ImageBuffer& ship) {
  for (;;) {
    const Pointer pointer = read_and_release(latch);
    if (game.ship_moved == 1) {
      game.fuel = wrap16(game.fuel - 1);
      marker = {game.xcor, game.ycor};
      show_status_or_end_game();
      game.ship_moved = 0;
    }
    put_marker(marker, ship);
    const int slot = take_press(pointer, latch);
    if (slot != 0) return slot;
    tick_idle_pass();
  }
}

// Runs the command of the clicked row. The row is found before its command runs, since the
// screens it opens refill the registry that holds the label.
After run_command(const std::string& label) {
  for (const ColumnEntry& entry : kCommandColumn) {
    if (entry.command != nullptr && label == entry.text) return entry.command();
  }
  return After::stay;
}

}  // namespace

std::vector<Button> command_column_buttons() {
  std::vector<Button> buttons;
  for (const ColumnEntry& entry : kCommandColumn) {
    buttons.push_back({.x = 255,
                       .y = entry.y,
                       .width = 55,
                       .label = entry.text,
                       .style = entry.box_colour,
                       .text_colour = entry.text_colour,
                       .clickable = entry.command != nullptr});
  }
  return buttons;
}

const Arrival& arrival_screens() {
  return kArrival;
}

void command_screen() {
  clear_screen();
  const ImageBuffer& ship = tile_image("ship_t.img");
  Cell marker;
  bool latch = false;
  for (;;) {
    redraw();
    const int slot = poll_for_command(marker, latch, ship);
    if (run_command(click_registry.slots[slot].label) == After::leave) return;
  }
}

}  // namespace dh
