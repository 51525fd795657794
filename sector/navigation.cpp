#include "sector/navigation.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "core/sound_events.h"
#include "sector/sector_map.h"
#include "sector/starmap.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

// The point the ship's lines start from: near the middle of its cell.
struct Origin {
  std::int16_t x;
  std::int16_t y;
};

// " 3" + "  " + " 5": read back by position, so it works for every pair 1 to 10.
std::string cell_label(int column, int row) {
  return num_text(column) + "  " + num_text(row);
}

// For the label " 3   5", positions 0 to 2 give 3 and the rest gives 5. A label too short for the
// field gives 1, and the clamp keeps other results within 1 to 10, so the map is not indexed
// outside its grid.
std::int16_t label_number(const std::string& label, std::size_t first, std::size_t count) {
  if (label.size() <= first) return 1;
  const long long value = round_half_even(text_to_number(label.substr(first, count)));
  return static_cast<std::int16_t>(std::clamp<long long>(value, 1, 10));
}

// A reachable cell's dot sits on the middle of its tile, where stars, stations and rocks are
// bright too: a black frame keeps the cyan ring and its white centre apart from any art.
void frame_dot(const ButtonBox& box) {
  const int cx = box.x + 4, cy = box.y + 4;
  fill_box(cx - 2, cy - 2, cx + 2, cy + 2, 0);
  draw_circle(cx, cy, 1, 53);
  set_pixel(cx, cy, 15);
}

void add_reachable_cells(std::vector<Button>& buttons) {
  // The bounds are 16-bit sums, so a huge engine level (a save can hold any) wraps them.
  const std::int16_t range = game.engine.level;
  const std::int16_t top = wrap16(game.ycor - range - 1), bottom = wrap16(game.ycor + range + 1);
  const std::int16_t left = wrap16(game.xcor - range - 1), right = wrap16(game.xcor + range + 1);
  for (int y = 1; y <= 10; ++y) {
    for (int x = 1; x <= 10; ++x) {
      if (sector_map.at(x, y) == kBlank) continue;
      if (!(top < y && y < bottom)) continue;
      if (!(left < x && x < right)) continue;
      buttons.push_back({.x = static_cast<std::int16_t>(15 * x + 78),
                         .y = static_cast<std::int16_t>(15 * y + 12),
                         .width = 4,
                         .label = cell_label(x, y),
                         .style = kStyleMarker,
                         .clickable = true});
    }
  }
}

void set_up(const Origin& ship) {
  empty_registry();
  draw_button({.x = 255, .y = 10, .width = 55, .label = "navigate", .style = 2});
  show_cursor();
  draw_button({.x = 89, .y = 176, .width = 100, .label = "select desination."});
  const std::vector<Button> buttons = navigation_buttons();
  draw_button(buttons.front());  // "cancle", which the ship's ring may cross
  draw_circle(ship.x + 7, ship.y + 6, 12, 53);
  for (auto dot = buttons.begin() + 1; dot != buttons.end(); ++dot) frame_dot(draw_button(*dot));
}

// The table keeps the latest 60 moves: when it is full the oldest segment makes room.
void append_trail(const Origin& from, const Pointer& to) {
  // A negative count would put the next segment at an index below 1.
  if (game.trail_count < 0) game.trail_count = 0;
  if (game.trail_count >= kTrailSlots) {
    for (int i = 1; i < kTrailSlots; ++i) {
      game.trail_x1[i] = game.trail_x1[i + 1];
      game.trail_y1[i] = game.trail_y1[i + 1];
      game.trail_x2[i] = game.trail_x2[i + 1];
      game.trail_y2[i] = game.trail_y2[i + 1];
    }
    game.trail_count = kTrailSlots - 1;
  }
  const int slot = ++game.trail_count;
  // The same offsets of 7 and 6 are used for the circle in set_up and the line in navigate_screen;
  // keep them in step. From cell (3, 5) the origin is (120, 85) and the segment starts at (127,
  // 91).
  game.trail_x1[slot] = wrap16(from.x + 7);
  game.trail_y1[slot] = wrap16(from.y + 6);
  game.trail_x2[slot] = to.mx;
  game.trail_y2[slot] = to.my;
}

void log_line(std::int16_t y, const std::string& text) {
  draw_button({.x = 110, .y = y, .width = 148, .label = text, .style = kStyleTextOnly});
}

struct Dock {
  std::int16_t kind;
  const char* arrival;
  const char* leaving;
};
constexpr std::array<Dock, 3> kDocks{{
    {kSpaceStation, "docking at space station", "exiting space station"},
    {kPlanet, "entering planet orbit", "exiting planet market"},
    {kMoonbase, "docking at moonbase", "exiting moonbase dock"},
}};

void dock(const Arrival& arrival, std::int16_t kind) {
  for (const Dock& place : kDocks) {
    if (place.kind != kind) continue;
    log_line(114, place.arrival);
    play_sound(SoundEvent::docking);
    wait_seconds(2);
    arrival.trade(kind);
    draw_background();
    log_line(98, place.leaving);
    wait_seconds(2);
    return;
  }
}

void move_to(const Arrival& arrival, const std::string& label, const Origin& ship,
             const Pointer& pointer) {
  append_trail(ship, pointer);
  game.xcor = label_number(label, 0, 3);
  game.ycor = label_number(label, 3, 6);
  show_message("engine sequence started.");
  play_sound(SoundEvent::engine);
  wait_seconds(1);
  game.km = wrap16(game.km + 1);
  hyperspace_effect();
  arrival.scan(sector_map.at(game.xcor, game.ycor));
  log_line(90, "drifthaul log: updated");
  log_line(98, "fuel: 1   km: 1");
  log_line(106, "nav bonus +5");
  game.score = wrap16(game.score + 5);
  dock(arrival, sector_map.at(game.xcor, game.ycor));
}

}  // namespace

std::vector<Button> navigation_buttons() {
  std::vector<Button> buttons{
      {.x = 194, .y = 176, .width = 41, .label = "cancle", .style = 4, .clickable = true}};
  add_reachable_cells(buttons);
  return buttons;
}

void navigate_screen(const Arrival& arrival) {
  const Origin ship{wrap16(15 * game.xcor + 75), wrap16(15 * game.ycor + 10)};
  set_up(ship);
  bool latch = false;
  // Only the cells in reach are regions: a press on any other is out of range.
  const ClickPass pass = wait_for_click(latch, MissedPress::refused);
  const bool cancelled = pass.label == "cancle";
  if (!cancelled) draw_line(ship.x + 7, ship.y + 6, pass.pointer.mx, pass.pointer.my, 14);
  hide_cursor();
  game.ship_moved = 1;
  if (cancelled) return;
  move_to(arrival, pass.label, ship, pass.pointer);
}

}  // namespace dh
