#include "core/game_state.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "core/state_fields.h"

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

// The trail's slots, after trail_count, as far as it counts. A count beyond the slots cannot be
// listed; the count line still shows it.
void describe_trail(std::ostringstream& out, const GameState& state) {
  const int listed = std::clamp<int>(state.trail_count, 0, kTrailSlots);
  for (int i = 1; i <= listed; ++i) {
    out << "trail." << i << '=' << state.trail_x1[i] << ',' << state.trail_y1[i] << ','
        << state.trail_x2[i] << ',' << state.trail_y2[i] << '\n';
  }
}

}  // namespace

std::string describe_game_state(const GameState& state) {
  std::ostringstream out;
  for (const StateField& field : game_state_fields()) {
    out << field.name << '=';
    if (field.number != nullptr) {
      out << field.number(state);
    } else {
      out << field.text(state);
    }
    out << '\n';
    if (std::string_view(field.name) == "trail_count") describe_trail(out, state);
  }
  return out.str();
}

}  // namespace dh
