/*
 * Decides hits by comparing box corners and applies damage and pickups to the GameState passed in,
 * with no drawing and no state of its own.
 */
#include "scan/scan_rules.h"

#include "toolkit/text.h"

namespace dh {

bool shot_hits_rock(ScanPoint shot, ScanPoint rock) {
  return shot.x >= rock.x && rock.x + 13 >= shot.x && shot.y >= rock.y && rock.y + 13 >= shot.y;
}

// For an enemy at row 100, shots count on rows 105 to 113; for a rock there, on 100 to 113.
bool shot_hits_enemy(ScanPoint shot, ScanPoint enemy) {
  return shot.x >= enemy.x && enemy.x + 13 >= shot.x && shot.y - 5 >= enemy.y &&
         enemy.y + 13 >= shot.y;
}

bool overlaps_ship(ScanPoint o, ScanPoint s) {
  return o.x + 10 >= s.x && o.x <= s.x + 10 && o.y + 12 >= s.y && o.y <= s.y + 12;
}

// One hit can reach all three: shield 1 and armor 1 both drop to 0, and hp then loses 1 as well.
void take_collision_damage(GameState& state) {
  if (state.shield != 0) state.shield = wrap16(state.shield - 1);
  if (state.shield == 0 && state.armor != 0) state.armor = wrap16(state.armor - 1);
  if (state.shield == 0 && state.armor == 0) state.hp = wrap16(state.hp - 1);
}

namespace {

// The gauge gains only while value + amount stays strictly below its capacity.
void add_below(std::int16_t& value, std::int16_t amount, std::int16_t limit, std::int16_t gain) {
  // Nothing is topped up in part: value 95 with amount 5 and limit 100 stays at 95, while amount 4
  // gives 99.
  if (wrap16(value + amount) < limit) value = wrap16(value + gain);
}

}  // namespace

void apply_pickup(GameState& state, const std::string& kind, std::int16_t amount) {
  if (kind == "fuel") add_below(state.fuel, amount, state.fuel_max, amount);
  if (kind == "heal") add_below(state.hp, amount, state.hp_max, amount);
  if (kind == "rock") {
    add_below(state.rock, amount, state.rock_max,
              wrap16(state.crew + state.research[kShipTech].level));
  }
  if (kind == "cash") state.credits = wrap16(state.credits + amount);
  if (kind == "armor") add_below(state.armor, amount, state.armor_max, amount);
  if (kind == "sheild") add_below(state.shield, amount, state.shield_max, amount);
}

}  // namespace dh
