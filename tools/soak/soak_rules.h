// The rules every game state must keep, stated as checks the soak runs at each poll.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "sector/sector_map.h"
#include "toolkit/buttons.h"
#include "trade/item_table.h"

namespace dh::soak {

// The numbers of GameState the step rules compare, copied at every poll (cheap: no texts).
struct Gauges {
  std::int16_t credits, power, score, hp, armor, fuel, food, shield, ammo, rock;
  std::int16_t hp_max, armor_max, fuel_max, shield_max, ammo_max, rock_max, food_max, power_max;
  std::int16_t ship_level, armor_level, engine_level;
  std::array<Research, kTechnologies> research;
  std::int16_t crew, payrate, pay_interval, last_payday, total_paid;
  std::int16_t days;
  std::int16_t xcor, ycor, km, trail_count;
  std::int16_t scan_delay, ship_moved, panel_drawn, lab_flag, cargo_flag, crew_flag;
  std::int16_t map_column, map_row;  // from map_file; 0 when it names no sector
  // Last: the fields that an idle pass changes, so that the rest compares as one block.
  std::int16_t tick_counter, clock_minor, tick_limit;

  static Gauges of(const GameState& s);
  // Game clock calls counted from day 0.
  long long clock_ticks() const;
  // Equal in everything but the clock counters of an idle pass (every member is an int16_t,
  // so there is no padding).
  bool same_apart_from_clock(const Gauges& other) const;
};

// Each check returns the first rule broken, or the empty text.

// Rules that hold at every poll: registry, trail, flags, position, sector name, clock, research,
// gauges against capacities, a living ship.
std::string check_always(const GameState& s, const Gauges& g, const ClickRegistry& registry);
// The clock counters alone, for polls where nothing else changed.
std::string check_clock_fields(const Gauges& g);
// The texts: each fitted item is the new-game one or one of its shop's six at its grade's
// level; the crew status and pay never change in play.
std::string check_texts(const GameState& s, const ItemTable& items);
// What may change between two consecutive polls of one game. `map` is the current sector.
std::string check_step(const Gauges& before, const Gauges& after, const SectorMap& map);
// The title's new-game values.
std::string check_new_game_values(const GameState& s);
// The fields a new game keeps: unchanged from the last poll of the game before.
std::string check_kept_fields(const Gauges& before, const Gauges& after);
// The 45 fields of the save file; the first that differs, by name.
std::string saved_fields_difference(const GameState& expected, const GameState& actual);
// The fields the save's companion file gives back: the running research and total_paid.
std::string companion_fields_difference(const GameState& expected, const GameState& actual);
// The fields neither file holds, which a load leaves as the title set them (trail_count and
// panel_drawn are 0 after a load).
std::string unsaved_fields_difference(const Gauges& title, const Gauges& loaded);

bool ship_is_dead(const GameState& s);  // hp, food, crew or fuel at 0 or below
bool is_sector_name(const std::string& name);

}  // namespace dh::soak
