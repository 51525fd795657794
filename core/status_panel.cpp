#include "core/status_panel.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/game_over.h"
#include "core/game_state.h"
#include "core/sound_events.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

using Field = std::int16_t GameState::*;

constexpr int kLabelX = 14;
constexpr int kValueX = 40;
constexpr int kLabelColour = 15;
constexpr int kValueColour = 53;

// The four blocks of rows; labels sit on colour 200, values on colour 126.
struct Band {
  int y1, y2;
};
// Each band ends one line above the next head, as 76 does before "cargo" at 77, so moving a head
// means moving its neighbouring bands too.
constexpr std::array<Band, 4> kBands{{{21, 76}, {88, 115}, {127, 140}, {152, 180}}};

struct Head {
  const char* text;
  std::int16_t y;
  std::int16_t text_colour;
  int label_count;  // how many rows of the row table follow this head
};
// The counts must add up to the 18 entries of kRows, in the same order; a larger sum would make
// draw_static_part read past the table.
constexpr std::array<Head, 5> kHeads{{{"ship", 10, 14, 8},
                                      {"cargo", 77, 14, 4},
                                      {"weapon", 116, 14, 2},
                                      {"data", 141, 14, 4},
                                      {"scanner", 181, 7, 0}}};

// A row shows a number field, an equipment slot or a technology's level.
struct Row {
  const char* label;
  std::int16_t y;
  Field number;
  EquipmentSlot GameState::*slot;
  // The default, one past the last technology, marks a row that shows no technology level.
  std::size_t tech = kTechnologies;
};
constexpr std::array<Row, 18> kRows{{{"type:", 20, nullptr, &GameState::ship},
                                     {"  hp:", 27, &GameState::hp, nullptr},
                                     {"armr:", 34, nullptr, &GameState::armor_kind},
                                     {"  ap:", 41, &GameState::armor, nullptr},
                                     {"  sp:", 48, &GameState::shield, nullptr},
                                     {"engi:", 55, nullptr, &GameState::engine},
                                     {"  pp:", 62, &GameState::power, nullptr},
                                     {" lvl:", 69, nullptr, nullptr, kShipTech},
                                     {"fuel:", 87, &GameState::fuel, nullptr},
                                     {"food:", 94, &GameState::food, nullptr},
                                     {"rock:", 101, &GameState::rock, nullptr},
                                     {"cred:", 108, &GameState::credits, nullptr},
                                     {"type:", 126, nullptr, &GameState::weapon},
                                     {"ammo:", 133, &GameState::ammo, nullptr},
                                     {"xcor:", 151, &GameState::xcor, nullptr},
                                     {"ycor:", 158, &GameState::ycor, nullptr},
                                     {"days:", 165, &GameState::days, nullptr},
                                     {"  km:", 172, &GameState::km, nullptr}}};

struct Gauge {
  const char* label;
  std::int16_t y;
  Field value;
  Field maximum;
  const SoundEvent* low_warning = nullptr;  // heard as the label turns yellow
};
constexpr SoundEvent kLowFuel = SoundEvent::low_fuel;
constexpr SoundEvent kLowFood = SoundEvent::low_food;
constexpr std::array<Gauge, 7> kGauges{
    {{"  hp:", 27, &GameState::hp, &GameState::hp_max},
     {"  sp:", 48, &GameState::shield, &GameState::shield_max},
     {"  pp:", 62, &GameState::power, &GameState::power_max},
     {"fuel:", 87, &GameState::fuel, &GameState::fuel_max, &kLowFuel},
     {"food:", 94, &GameState::food, &GameState::food_max, &kLowFood},
     {"ammo:", 133, &GameState::ammo, &GameState::ammo_max},
     {"rock:", 101, &GameState::rock, &GameState::rock_max}}};

void draw_score_bar() {
  draw_button(
      {.x = 75, .y = 1, .width = 174, .label = "score:" + num_text(game.score), .style = 23});
}

void draw_static_part() {
  for (const Band& band : kBands) fill_box(12, band.y1, 35, band.y2, 200);
  std::size_t row = 0;
  for (const Head& head : kHeads) {
    draw_button({.x = 10,
                 .y = head.y,
                 .width = 59,
                 .label = head.text,
                 .style = 19,
                 .text_colour = head.text_colour});
    for (int i = 0; i < head.label_count; ++i, ++row) {
      draw_text(kRows[row].label, kLabelX, kRows[row].y, kLabelColour);
    }
  }
}

// Green when nearly full (tested first, so a small maximum stays green), yellow when low.
constexpr std::int16_t kLowColour = 14;
std::int16_t gauge_colour(std::int16_t value, std::int16_t maximum) {
  if (value >= wrap16(maximum - 10)) return 10;
  if (value < 10) return kLowColour;
  return 15;
}

void draw_gauge_labels() {
  // Which labels were yellow at the last drawing: a warning sounds once as a gauge runs low, not
  // at every drawing while it stays low. Sound only: the game's state knows nothing of it.
  static std::array<bool, kGauges.size()> was_low{};
  for (std::size_t i = 0; i < kGauges.size(); ++i) {
    const Gauge& gauge = kGauges[i];
    const std::int16_t value = game.*gauge.value;
    const std::int16_t colour = gauge_colour(value, game.*gauge.maximum);
    draw_text(gauge.label, kLabelX, gauge.y, colour);
    const bool low = colour == kLowColour;
    if (low && !was_low[i] && gauge.low_warning != nullptr) play_sound(*gauge.low_warning);
    was_low[i] = low;
  }
}

// The slot is tried first, then the technology, and number is followed last. A new row therefore
// needs one of the three set, since a null number would be dereferenced here.
std::string row_value(const Row& row) {
  if (row.slot != nullptr) {
    const EquipmentSlot& slot = game.*row.slot;
    return trim(slot.code + num_text(slot.level));
  }
  if (row.tech != kTechnologies) return trim(num_text(game.research[row.tech].level));
  return trim(num_text(game.*row.number));
}

void draw_values() {
  // Wipes the old values, as a shorter number would not cover a longer one.
  for (const Band& band : kBands) fill_box(37, band.y1, 71, band.y2, 126);
  for (const Row& row : kRows) draw_text(row_value(row), kValueX, row.y, kValueColour);
}

bool ship_is_lost() {
  // Zero already counts as lost: food of 1 with a crew of 1 ends the game at the next new day.
  // Shield, power and armor may reach zero without ending it.
  return game.hp <= 0 || game.food <= 0 || game.crew <= 0 || game.fuel <= 0;
}

}  // namespace

void draw_status_panel() {
  draw_score_bar();
  // Code that wipes this column must set panel_drawn to 0, as a new game and a load do, or the
  // heads and backgrounds stay missing.
  if (game.panel_drawn == 0) {
    game.panel_drawn = 1;
    draw_static_part();
  }
  draw_gauge_labels();
  draw_values();
}

// Does not return once the ship is lost, so a caller must put anything that has to happen
// regardless before this call.
void show_status_or_end_game() {
  draw_status_panel();
  if (ship_is_lost()) game_over_screen();
}

}  // namespace dh
