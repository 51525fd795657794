#include "core/game_state.h"

#include <algorithm>
#include <sstream>

namespace dh {

GameState game;

std::int16_t bounded_scan_delay(int delay) {
  return static_cast<std::int16_t>(std::clamp<int>(delay, kScanDelayFloor, kScanDelayCeiling));
}

namespace {

void fit(EquipmentSlot& slot, const char* name, const char* code) {
  slot.name = name;
  slot.code = code;
  slot.level = 1;
}

void set_gauges_and_capacities(GameState& s) {
  s.credits = 250;
  s.power = 25;
  s.score = 0;
  s.hp = 50;
  s.armor = 20;
  s.fuel = 50;
  s.food = 50;
  s.shield = 25;
  s.ammo = 50;
  s.rock = 50;
  s.hp_max = 50;
  s.armor_max = 20;
  s.fuel_max = 50;
  s.shield_max = 25;
  s.ammo_max = 50;
  s.rock_max = 50;
  s.food_max = 50;
  s.power_max = 25;
}

}  // namespace

void set_new_game_values(GameState& s) {
  set_gauges_and_capacities(s);
  fit(s.ship, "mining class", "mcs");
  fit(s.weapon, "pulse gun", "pgw");
  fit(s.armor_kind, "heavy steel", "hsa");
  fit(s.engine, "power core", "pce");
  for (Research& tech : s.research) tech.level = 1;
  s.crew = 1;
  s.crew_status = "well";
  s.payrate = 2;
  s.pay_interval = 14;
  s.last_payday = 5;
  s.scan_delay = 2000;
  s.xcor = 5;
  s.ycor = 5;
  s.panel_drawn = 0;
  s.ship_moved = 1;
}

namespace {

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

void describe_ship(StateLines& l, const GameState& s) {
  l.add("credits", s.credits);
  l.add("power", s.power);
  l.add("score", s.score);
  l.add("hp", s.hp);
  l.add("armor", s.armor);
  l.add("fuel", s.fuel);
  l.add("food", s.food);
  l.add("shield", s.shield);
  l.add("ammo", s.ammo);
  l.add("rock", s.rock);
  l.add("hp_max", s.hp_max);
  l.add("armor_max", s.armor_max);
  l.add("fuel_max", s.fuel_max);
  l.add("shield_max", s.shield_max);
  l.add("ammo_max", s.ammo_max);
  l.add("rock_max", s.rock_max);
  l.add("food_max", s.food_max);
  l.add("power_max", s.power_max);
  l.add("ship", s.ship);
  l.add("weapon", s.weapon);
  l.add("armor_kind", s.armor_kind);
  l.add("engine", s.engine);
}

// ship_tech, weapon_tech, ..., then ship_tech_days, ..., each field for all four in turn.
void describe_research(StateLines& l, const GameState& s) {
  constexpr std::array<const char*, kTechnologies> kNames{"ship", "weapon", "armor", "engine"};
  constexpr std::array<std::pair<const char*, std::int16_t Research::*>, 4> kFields{{
      {"_tech", &Research::level},
      {"_tech_days", &Research::days},
      {"_tech_start", &Research::start},
      {"_tech_busy", &Research::busy},
  }};
  for (const auto& [suffix, field] : kFields) {
    for (std::size_t t = 0; t < kTechnologies; ++t) {
      l.add(std::string(kNames[t]) + suffix, s.research[t].*field);
    }
  }
}

void describe_crew_and_clock(StateLines& l, const GameState& s) {
  l.add("crew", s.crew);
  l.add("crew_status", s.crew_status);
  l.add("payrate", s.payrate);
  l.add("pay_interval", s.pay_interval);
  l.add("last_payday", s.last_payday);
  l.add("total_paid", s.total_paid);
  l.add("days", s.days);
  l.add("tick_counter", s.tick_counter);
  l.add("clock_minor", s.clock_minor);
  l.add("tick_limit", s.tick_limit);
}

void describe_travel_and_flags(StateLines& l, const GameState& s) {
  l.add("map_file", s.map_file);
  l.add("xcor", s.xcor);
  l.add("ycor", s.ycor);
  l.add("km", s.km);
  l.add("trail_count", s.trail_count);
  // A count beyond the slots cannot be listed; the count line above still shows it.
  const int listed = std::clamp<int>(s.trail_count, 0, kTrailSlots);
  for (int i = 1; i <= listed; ++i) {
    l.add("trail." + std::to_string(i),
          std::to_string(s.trail_x1[i]) + "," + std::to_string(s.trail_y1[i]) + "," +
              std::to_string(s.trail_x2[i]) + "," + std::to_string(s.trail_y2[i]));
  }
  l.add("scan_delay", s.scan_delay);
  l.add("ship_moved", s.ship_moved);
  l.add("panel_drawn", s.panel_drawn);
  l.add("lab_refresh_flag", s.lab_refresh_flag);
  l.add("cargo_refresh_flag", s.cargo_refresh_flag);
  l.add("crew_refresh_flag", s.crew_refresh_flag);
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
