// The research laboratory: four technologies, each raising ship capacities when it completes.
#include "trade/research_lab.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/polling.h"
#include "core/sound_events.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

using Field = std::int16_t GameState::*;

constexpr std::int16_t kBarTrack = 140;  // the width of a row's cost line and of its full bar

// Costs and running time for each level.
struct PerLevel {
  std::int16_t credits, rock, food, days;
};

struct LabRow {
  const char* label;
  std::int16_t row_y;
  const char* icon;  // drawn at (80, row_y - 2)
  Technology kind;
  PerLevel cost;
  std::array<Field, 4> raised;
  const char* message;
};

using Gains = std::array<Field, 4>;  // the capacities raised on completion; unused entries null
constexpr Gains kShipGains{&GameState::rock_max, &GameState::fuel_max, &GameState::hp_max,
                           &GameState::food_max};
constexpr Gains kWeaponGains{&GameState::ammo_max};
constexpr Gains kArmorGains{&GameState::armor_max, &GameState::shield_max};
constexpr Gains kEngineGains{&GameState::power_max};

// Table order is the order of the rows and of completions.
// clang-format off
constexpr std::array<LabRow, kTechnologies> kLabRows{{
    //  label                row  icon          technology     cost per level
    {"ship technology",     95, "ship_t.img", kShipTech,     {130, 25, 20, 5},
     kShipGains,   "+cargo +HP MAX"},
    {"weapons technology", 115, "amm_t.img",  kWeaponTech,   {70, 8, 5, 3},
     kWeaponGains, "+Ammo MAX"},
    {"armor technology",   135, "arm_t.img",  kArmorTech,    {60, 7, 4, 2},
     kArmorGains,  "+Armor +Sheild MAX"},
    {"engine technology",  155, "pwr_t.img",  kEngineTech,   {62, 12, 14, 4},
     kEngineGains, "+Power MAX"},
}};
// clang-format on

Research& research_of(const LabRow& row) {
  return game.research[row.kind];
}

std::int16_t per_level(std::int16_t amount, const LabRow& tech) {
  return wrap16(amount * research_of(tech).level);
}

void draw_entry() {
  clear_centre_column();
  draw_background();
  draw_button({.x = 255, .y = 28, .width = 55, .label = "research", .style = 2});
  draw_button({.x = 75, .y = 10, .width = 174, .label = "research laboratory", .style = 19});
  for (const LabRow& tech : kLabRows) {
    put_image(80, tech.row_y - 2, tile_image(tech.icon), PutAction::opaque);
  }
  show_picture("shippic.img");
}

std::int16_t cost_line_y(const LabRow& tech) {
  return wrap16(tech.row_y + 8);
}

// A row: the technology's button, its cost line (drawn over the button's lowest row) and its
// level.
void add_row(std::vector<Button>& buttons, const LabRow& tech) {
  const std::int16_t y = tech.row_y;
  buttons.push_back(
      {.x = 100, .y = y, .width = 90, .label = tech.label, .style = 19, .clickable = true});
  buttons.push_back({.x = 100,
                     .y = cost_line_y(tech),
                     .width = 140,
                     .label = "cr:" + num_text(per_level(tech.cost.credits, tech)) +
                              " ro:" + num_text(per_level(tech.cost.rock, tech)) +
                              " fo:" + num_text(per_level(tech.cost.food, tech))});
  buttons.push_back({.x = 195,
                     .y = y,
                     .width = 45,
                     .label = "lvl:" + num_text(research_of(tech).level),
                     .text_colour = 53});
}

// The next level: the message over the cost line, a pause, then the raised capacities.
void complete_research(const LabRow& tech) {
  research_of(tech).busy = 0;
  research_of(tech).days = 0;
  research_of(tech).start = 0;
  std::int16_t& level = research_of(tech).level;
  level = wrap16(level + 1);
  draw_button({.x = 100, .y = cost_line_y(tech), .width = 140, .label = tech.message});
  play_sound(SoundEvent::research_done);
  wait_seconds(1);
  const std::int16_t gain = wrap16((game.ship.level + 1) * level);
  for (const Field capacity : tech.raised) {
    if (capacity != nullptr) game.*capacity = wrap16(game.*capacity + gain);
  }
}

// The bar over the cost line. A running research of length 0 cannot come from the game itself
// (only from a level of 0, which a save file may hold); it shows as complete rather than
// dividing by zero.
void draw_progress(const LabRow& tech) {
  const std::int16_t length = research_of(tech).days;
  const std::int16_t start = research_of(tech).start;
  const double elapsed = wrap16(game.days - start - 1);
  // Both are game numbers: each is rounded into 16 bits before it is used again.
  const std::int16_t percent = length == 0 ? 100 : round16(elapsed / length * 100);
  // The bar keeps to its track (the cost line's 140): on the first day the width is negative, an
  // overdue research's runs far past it, and a 16-bit figure may wrap either way.
  const std::int16_t bar = std::clamp<std::int16_t>(round16(percent * 1.4), 0, kBarTrack);
  const std::int16_t y = cost_line_y(tech);
  draw_button({.x = 100, .y = y, .width = kBarTrack});
  draw_button({.x = 100,
               .y = y,
               .width = bar,
               .label = "upgrading lvl:" + num_text(wrap16(research_of(tech).level + 1)) +
                        " days:" + num_text(wrap16(start + length - game.days + 1)),
               .style = 1});
}

// Due once its last day has passed; a length of 0 is due at once.
bool research_is_due(const LabRow& tech) {
  const Research& research = research_of(tech);
  return research.days == 0 || wrap16(research.start + research.days) < game.days;
}

void draw_rows() {
  empty_registry();
  draw_buttons(research_lab_buttons());
  // Running research shows its bar, and completes here when it is due.
  for (const LabRow& tech : kLabRows) {
    if (research_of(tech).busy != 1) continue;
    draw_progress(tech);
    if (research_is_due(tech)) complete_research(tech);
  }
  show_cursor();
}

// Starts the clicked technology when nothing of it runs and every cost is strictly covered;
// a technology that cannot start is refused.
void try_start(const std::string& label) {
  for (const LabRow& tech : kLabRows) {
    if (label != tech.label) continue;
    const std::int16_t credits = per_level(tech.cost.credits, tech);
    const std::int16_t rock = per_level(tech.cost.rock, tech);
    const std::int16_t food = per_level(tech.cost.food, tech);
    if (research_of(tech).days != 0 ||
        !(credits < game.credits && rock < game.rock && food < game.food)) {
      play_sound(SoundEvent::refused);
      continue;
    }
    play_sound(SoundEvent::purchase);
    game.credits = wrap16(game.credits - credits);
    game.rock = wrap16(game.rock - rock);
    game.food = wrap16(game.food - food);
    research_of(tech).days = per_level(tech.cost.days, tech);
    research_of(tech).start = game.days;
    research_of(tech).busy = 1;
  }
}

}  // namespace

std::vector<Button> research_lab_buttons() {
  std::vector<Button> buttons;
  for (const LabRow& tech : kLabRows) add_row(buttons, tech);
  buttons.push_back(exit_button("exit lab"));
  return buttons;
}

void research_lab_screen() {
  draw_entry();
  draw_rows();
  poll_daily_screen(game.lab_refresh_flag, draw_rows, "exit lab", try_start);
}

}  // namespace dh
