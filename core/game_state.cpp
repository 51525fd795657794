/*
 * Holds the one global game record, gives it its starting values and lists a record as text. The
 * listing passes a single StateLines collector through four helpers, so the order of the calls is
 * the order of the lines. Starting values are laid over whatever the record already holds, and
 * fields not named there survive from the game before.
 */
#include "core/game_state.h"

#include <algorithm>
#include <sstream>

namespace dh {

// Fields start at zero or empty until a new game or a load fills them.
GameState game;

// The parameter is a plain int so that a step can be added before the limit applies: 32767 + 500
// arrives whole and comes back as 32767, while 400 comes back as 1000.
std::int16_t bounded_scan_delay(int delay) {
  return static_cast<std::int16_t>(std::clamp<int>(delay, kScanDelayFloor, kScanDelayCeiling));
}

namespace {

void fit(EquipmentSlot& slot, const char* name, const char* code) {
  slot.name = name;
  slot.code = code;
  slot.level = 1;
}

// Each gauge that has a maximum starts full, so a changed starting value needs the same change in
// its _max field. Credits and score have no maximum.
void set_gauges_and_capacities(GameState& state) {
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
}

}  // namespace

// Left as they were are days, km, total_paid, map_file, the trail, the tick counters, the refresh
// flags and the days, start and busy of each research. A caller that wants those fresh must reset
// them itself.
void set_new_game_values(GameState& state) {
  set_gauges_and_capacities(state);
  fit(state.ship, "mining class", "mcs");
  fit(state.weapon, "pulse gun", "pgw");
  fit(state.armor_kind, "heavy steel", "hsa");
  fit(state.engine, "power core", "pce");
  for (Research& tech : state.research) tech.level = 1;
  state.crew = 1;
  state.crew_status = "well";
  state.payrate = 2;
  state.pay_interval = 14;
  // With the interval of 14, the first wage falls due on the first new day numbered 5 + 14 = 19 or
  // later.
  state.last_payday = 5;
  state.scan_delay = 2000;
  state.xcor = 5;
  state.ycor = 5;
  // Zero makes draw_status_panel paint its fixed labels and heads again on the next draw.
  state.panel_drawn = 0;
  state.ship_moved = 1;
}

namespace {

// Gathers lines in call order. The 16-bit fields take the int overload and print as numbers, and a
// slot expands into three lines through the other two overloads.
class StateLines {
 public:
  void add(const std::string& name, int value) { out_ << name << '=' << value << '\n'; }
  void add(const std::string& name, const std::string& value) {
    out_ << name << '=' << value << '\n';
  }
  void add(const std::string& name, const EquipmentSlot& slot) {
    add(name + ".name", slot.name);
    add(name + ".code", slot.code);
    add(name + ".level", slot.level);
  }
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

void describe_ship(StateLines& lines, const GameState& state) {
  lines.add("credits", state.credits);
  lines.add("power", state.power);
  lines.add("score", state.score);
  lines.add("hp", state.hp);
  lines.add("armor", state.armor);
  lines.add("fuel", state.fuel);
  lines.add("food", state.food);
  lines.add("shield", state.shield);
  lines.add("ammo", state.ammo);
  lines.add("rock", state.rock);
  lines.add("hp_max", state.hp_max);
  lines.add("armor_max", state.armor_max);
  lines.add("fuel_max", state.fuel_max);
  lines.add("shield_max", state.shield_max);
  lines.add("ammo_max", state.ammo_max);
  lines.add("rock_max", state.rock_max);
  lines.add("food_max", state.food_max);
  lines.add("power_max", state.power_max);
  lines.add("ship", state.ship);
  lines.add("weapon", state.weapon);
  lines.add("armor_kind", state.armor_kind);
  lines.add("engine", state.engine);
}

// ship_tech, weapon_tech, ..., then ship_tech_days, ..., each field for all four in turn.
void describe_research(StateLines& lines, const GameState& state) {
  constexpr std::array<const char*, kTechnologies> kNames{"ship", "weapon", "armor", "engine"};
  constexpr std::array<std::pair<const char*, std::int16_t Research::*>, 4> kFields{{
      {"_tech", &Research::level},
      {"_tech_days", &Research::days},
      {"_tech_start", &Research::start},
      {"_tech_busy", &Research::busy},
  }};
  for (const auto& [suffix, field] : kFields) {
    for (std::size_t t = 0; t < kTechnologies; ++t) {
      lines.add(std::string(kNames[t]) + suffix, state.research[t].*field);
    }
  }
}

void describe_crew_and_clock(StateLines& lines, const GameState& state) {
  lines.add("crew", state.crew);
  lines.add("crew_status", state.crew_status);
  lines.add("payrate", state.payrate);
  lines.add("pay_interval", state.pay_interval);
  lines.add("last_payday", state.last_payday);
  lines.add("total_paid", state.total_paid);
  lines.add("days", state.days);
  lines.add("tick_counter", state.tick_counter);
  lines.add("clock_minor", state.clock_minor);
  lines.add("tick_limit", state.tick_limit);
}

void describe_travel_and_flags(StateLines& lines, const GameState& state) {
  lines.add("map_file", state.map_file);
  lines.add("xcor", state.xcor);
  lines.add("ycor", state.ycor);
  lines.add("km", state.km);
  lines.add("trail_count", state.trail_count);
  // A count beyond the slots cannot be listed; the count line above still shows it.
  const int listed = std::clamp<int>(state.trail_count, 0, kTrailSlots);
  // Counts from 1 because slot 0 is unused; the arrays have 61 entries, so index 60 is valid. A
  // trail_count of 75 lists 60 trails, and a negative one lists none.
  for (int i = 1; i <= listed; ++i) {
    lines.add("trail." + std::to_string(i),
              std::to_string(state.trail_x1[i]) + "," + std::to_string(state.trail_y1[i]) + "," +
                  std::to_string(state.trail_x2[i]) + "," + std::to_string(state.trail_y2[i]));
  }
  lines.add("scan_delay", state.scan_delay);
  lines.add("ship_moved", state.ship_moved);
  lines.add("panel_drawn", state.panel_drawn);
  lines.add("lab_refresh_flag", state.lab_refresh_flag);
  lines.add("cargo_refresh_flag", state.cargo_refresh_flag);
  lines.add("crew_refresh_flag", state.crew_refresh_flag);
}

}  // namespace

std::string describe_game_state(const GameState& state) {
  StateLines lines;
  describe_ship(lines, state);
  describe_research(lines, state);
  describe_crew_and_clock(lines, state);
  describe_travel_and_flags(lines, state);
  return lines.text();
}

}  // namespace dh
