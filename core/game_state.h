// The one record of everything the game remembers about the ship and the course of a game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dh {

struct EquipmentSlot {
  std::string name;
  std::string code;
  std::int16_t level = 0;
};

inline constexpr int kTrailSlots = 60;

// The four technologies of the laboratory, in the order of its rows.
enum Technology : std::size_t { kShipTech, kWeaponTech, kArmorTech, kEngineTech, kTechnologies };

// One technology's level and its running research: its length in days, the day it began and
// whether it runs (1).
struct Research {
  std::int16_t level = 0, days = 0, start = 0, busy = 0;
};

struct GameState {
  // Gauges and capacities.
  std::int16_t credits = 0, power = 0, score = 0, hp = 0, armor = 0, fuel = 0, food = 0, shield = 0,
               ammo = 0, rock = 0;
  std::int16_t hp_max = 0, armor_max = 0, fuel_max = 0, shield_max = 0, ammo_max = 0, rock_max = 0,
               food_max = 0, power_max = 0;

  // Fitted items.
  EquipmentSlot ship, weapon, armor_kind, engine;

  // Research, by Technology.
  std::array<Research, kTechnologies> research{};

  // Crew and pay.
  std::int16_t crew = 0;
  std::string crew_status;
  std::int16_t payrate = 0, pay_interval = 0, last_payday = 0, total_paid = 0;

  // Clock.
  std::int16_t days = 0, tick_counter = 0, clock_minor = 0, tick_limit = 0;

  // Position and travel. Trail slots are 1 to 60; slot 0 is never used.
  std::string map_file;
  std::int16_t xcor = 0, ycor = 0, km = 0;
  std::int16_t trail_count = 0;
  std::array<std::int16_t, kTrailSlots + 1> trail_x1{}, trail_y1{}, trail_x2{}, trail_y2{};

  // Flags and settings.
  std::int16_t scan_delay = 0, ship_moved = 0, panel_drawn = 0;
  std::int16_t lab_refresh_flag = 0, cargo_refresh_flag = 0, crew_refresh_flag = 0;
};

extern GameState game;

// The scan draws a frame every scan_delay + 1 passes; up lowers the delay, down raises it. The
// floor keeps the scan playable (rocks take half a second to cross the field at it, twice the
// new game's pace); the ceiling keeps 16-bit arithmetic from wrapping a slow scan into a fast one.
inline constexpr std::int16_t kScanDelayFloor = 1000;
inline constexpr std::int16_t kScanDelayCeiling = 32767;
std::int16_t bounded_scan_delay(int delay);

// The title screen's new-game values; the kept fields are left alone.
void set_new_game_values(GameState& state);

// Every field as name=value lines in the record's own names (ship.name, ship.code, ...,
// trail.N=x1,y1,x2,y2), for the headless runner's "state" command.
std::string describe_game_state(const GameState& state);

}  // namespace dh
