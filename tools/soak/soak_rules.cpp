#include "tools/soak/soak_rules.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

#include "core/sector.h"
#include "core/state_fields.h"
#include "toolkit/text.h"

namespace dh::soak {

namespace {

using G = Gauges;
using Cap = std::int16_t Gauges::*;

// Takes long long so that 16-bit fields, int differences and counts all format through one helper.
std::string n(long long v) {
  return std::to_string(v);
}

// A 16-bit difference, as the game's wrapping arithmetic makes it.
int delta(std::int16_t before, std::int16_t after) {
  // The subtraction is done in int and then folded back to 16 bits. A counter that goes from 32767
  // to -32768 gives -65535, which wraps to 1, so an overflowing step still counts as a step of
  // one.
  return wrap16(after - before);
}

// Length and costs of one technology's research; both are multiplied by the current level when a
// research starts. The name hides dh::Research inside this namespace, so the game's own type has
// to be written with its qualifier below.
struct Research {
  const char* name;
  std::int16_t days, credits, rock, food;  // per level
  std::array<Cap, 4> raised;               // null where unused
};

// Row t describes research[t] of the state, so the rows must stay in the order of that array.
constexpr std::array<Research, 4> kResearch{{
    {"ship", 5, 130, 25, 20, {&G::rock_max, &G::fuel_max, &G::hp_max, &G::food_max}},
    {"weapons", 3, 70, 8, 5, {&G::ammo_max, nullptr, nullptr, nullptr}},
    {"armor", 2, 60, 7, 4, {&G::armor_max, &G::shield_max, nullptr, nullptr}},
    {"engine", 4, 62, 12, 14, {&G::power_max, nullptr, nullptr, nullptr}},
}};

struct NamedCap {
  const char* name;
  Cap field;
};
// step_research keeps its expected gains in an array parallel to this one. A capacity missing here
// would have its gain dropped and its changes left unchecked.
constexpr std::array<NamedCap, 8> kCapacities{{{"hp_max", &G::hp_max},
                                               {"armor_max", &G::armor_max},
                                               {"fuel_max", &G::fuel_max},
                                               {"shield_max", &G::shield_max},
                                               {"ammo_max", &G::ammo_max},
                                               {"rock_max", &G::rock_max},
                                               {"food_max", &G::food_max},
                                               {"power_max", &G::power_max}}};

// Column and row of a sector file name, or 0, 0.
std::pair<std::int16_t, std::int16_t> sector_of(const std::string& name) {
  if (!is_sector_name(name)) return {0, 0};
  const Sector sector = *Sector::from_file_name(name);
  return {static_cast<std::int16_t>(sector.column), static_cast<std::int16_t>(sector.row)};
}

std::string check_flags(const GameState& s) {
  const std::pair<const char*, std::int16_t> flags[] = {
      {"ship_moved", s.ship_moved},
      {"panel_drawn", s.panel_drawn},
      {"lab_refresh_flag", s.lab_refresh_flag},
      {"cargo_refresh_flag", s.cargo_refresh_flag},
      {"crew_refresh_flag", s.crew_refresh_flag}};
  // Stops at the first flag that is neither 0 nor 1, so the message names one flag even if several
  // are off.
  for (const auto& [name, value] : flags) {
    if (value != 0 && value != 1) return std::string(name) + " is " + n(value) + ", not 0 or 1";
  }
  return {};
}

// An idle technology must have its length and start cleared to 0, and a running one needs a
// plausible length. Levels start at 1 and are never accepted below that.
std::string check_research_fields(const Gauges& g) {
  for (int t = 0; t < 4; ++t) {
    const char* name = kResearch[t].name;
    if (g.research[t].level < 1)
      return std::string(name) + " research level " + n(g.research[t].level) + " is below 1";
    if (g.research[t].busy == 0) {
      if (g.research[t].days != 0 || g.research[t].start != 0) {
        return std::string(name) + " research is idle with length " + n(g.research[t].days) +
               " and start " + n(g.research[t].start);
      }
    } else if (g.research[t].busy == 1) {
      // Only a multiple of the per-level days is asked for, not days x current level. A new game
      // resets the levels to 1 but keeps a running research, so a ship research begun at level 3
      // may still show 15 days at level 1. step_research checks the exact product at the moment of
      // starting.
      if (g.research[t].days <= 0 || g.research[t].days % kResearch[t].days != 0) {
        return std::string(name) + " research runs with length " + n(g.research[t].days);
      }
    } else {
      return std::string(name) + " research busy flag is " + n(g.research[t].busy);
    }
  }
  return {};
}

// Nothing raises a gauge to or past its capacity: purchases need room, pickups are strict.
// Armour is left out: an armour purchase may lower its capacity below it.
std::string check_capacities(const GameState& s) {
  // Each row is name, value, capacity. A value equal to its capacity passes, as it must: a new
  // game starts with hp 50 of 50.
  const std::array<std::tuple<const char*, std::int16_t, std::int16_t>, 6> gauges{{
      {"hp", s.hp, s.hp_max},
      {"fuel", s.fuel, s.fuel_max},
      {"food", s.food, s.food_max},
      {"shield", s.shield, s.shield_max},
      {"power", s.power, s.power_max},
      {"ammo", s.ammo, s.ammo_max},
  }};
  for (const auto& [name, value, max] : gauges) {
    if (value > max) return std::string(name) + " " + n(value) + " is above its capacity " + n(max);
  }
  // hp, food and fuel are not listed because check_always already rejects them at 0 or below
  // through ship_is_dead. The gauges here may legally reach 0.
  const std::array<std::pair<const char*, std::int16_t>, 5> floors{{{"shield", s.shield},
                                                                    {"armor", s.armor},
                                                                    {"ammo", s.ammo},
                                                                    {"power", s.power},
                                                                    {"rock", s.rock}}};
  for (const auto& [name, value] : floors) {
    if (value < 0) return std::string(name) + " is negative: " + n(value);
  }
  return {};
}

// Looks for the slot among six consecutive table entries beginning at first; name, code and level
// must all match the same entry. The table holds the grade as text, so it is converted and rounded
// half to even before it is compared with the level.
bool is_item(const EquipmentSlot& slot, const ItemTable& items, int first) {
  for (int i = first; i < first + 6; ++i) {
    if (slot.name == items.item_name[i] && slot.code == items.item_code[i] &&
        slot.level == round_half_even(text_to_number(items.item_grade[i]))) {
      return true;
    }
  }
  return false;
}

// Matches a starting fitting, which is given by literal name and code and has level 1.
bool is_fitted(const EquipmentSlot& slot, const char* name, const char* code) {
  return slot.name == name && slot.code == code && slot.level == 1;
}

// Levels and capacities: a level rises by one when its running research completes, and then
// each of its capacities by (ship level + 1) x new level; armor_max may also be set by an
// armour purchase to level x 15. A research that starts takes its costs.
std::string step_research(const G& b, const G& a) {
  // The rise expected of each capacity, in the order of kCapacities. It is filled for all four
  // technologies before the comparison, and an entry left at 0 means that the capacity must not
  // change.
  std::array<int, kCapacities.size()> gain{};
  bool started = false;
  for (int t = 0; t < 4; ++t) {
    const Research& r = kResearch[t];
    const int rise = delta(b.research[t].level, a.research[t].level);
    const char* name = r.name;
    if (rise != 0 && rise != 1) return std::string(name) + " research level jumped by " + n(rise);
    // A level may rise only in the same step in which the busy flag falls from 1 to 0; the test
    // after it demands the reverse, so completion and new level always come together.
    if (rise == 1 && !(b.research[t].busy == 1 && a.research[t].busy == 0)) {
      return std::string(name) + " research level rose with no research completing";
    }
    if (rise == 0 && b.research[t].busy == 1 && a.research[t].busy == 0) {
      return std::string(name) + " research ended without a new level";
    }
    if (rise == 1) {
      // ship_level is the level of the fitted ship, not of the ship research. With a level 1 ship,
      // a ship research that reaches level 2 gives (1 + 1) x 2 = 4 to each of rock_max, fuel_max,
      // hp_max and food_max.
      const int q = wrap16((a.ship_level + 1) * a.research[t].level);
      for (const Cap cap : r.raised) {
        for (std::size_t c = 0; c < kCapacities.size(); ++c) {
          if (cap != nullptr && kCapacities[c].field == cap) gain[c] += q;
        }
      }
    }
    if (b.research[t].busy == 0 && a.research[t].busy == 1) {
      // The level does not change at the start, so it is the factor for length and costs. Weapons
      // research at level 2 must run 6 days and take 140 credits, 16 rock and 10 food.
      const int level = a.research[t].level;
      if (a.research[t].days != wrap16(r.days * level) || a.research[t].start != a.days) {
        return std::string(name) + " research started with length " + n(a.research[t].days) +
               ", start " + n(a.research[t].start);
      }
      // The differences must equal the costs exactly, so nothing else may change credits, rock or
      // food in the step that starts a research.
      if (delta(b.credits, a.credits) != -wrap16(r.credits * level) ||
          delta(b.rock, a.rock) != -wrap16(r.rock * level) ||
          delta(b.food, a.food) != -wrap16(r.food * level)) {
        return std::string(name) + " research started without taking exactly its costs";
      }
      if (started) return "two researches started at one click";
      // Also exempts this step from the food rule at the end, since the food cost has just been
      // checked.
      started = true;
    }
  }
  for (std::size_t c = 0; c < kCapacities.size(); ++c) {
    const int change = delta(b.*kCapacities[c].field, a.*kCapacities[c].field);
    if (change == wrap16(gain[c])) continue;
    // An armour purchase sets the capacity outright instead of adding to it, so the new value is
    // compared and not the change: armour of level 2 must leave 30. The exception does not apply
    // in a step where armour research raised the capacity.
    if (kCapacities[c].field == &G::armor_max && gain[c] == 0 &&
        a.armor_max == wrap16(a.armor_level * 15)) {
      continue;
    }
    return std::string(kCapacities[c].name) + " changed by " + n(change) + " (research gives " +
           n(gain[c]) + ")";
  }
  // A change of one unit passes in any step. Larger ones are left to the cost check above when a
  // research started and to step_day when the day changed.
  if (!started && std::abs(delta(b.food, a.food)) > 1 && delta(b.days, a.days) == 0) {
    return "food changed by " + n(delta(b.food, a.food)) + " with no day, trade or research";
  }
  return {};
}

// A jump: to a neighbouring sector, for 5 of more than 4 power, with 25 score, an empty
// trail and the same cell.
std::string step_jump(const G& b, const G& a) {
  // Columns and rows run from 1 to 5, so plain subtraction cannot wrap. A sum of exactly 1 rules
  // out diagonals: from 3,3 to 3,4 passes, to 4,4 gives 2 and fails.
  const int dc = a.map_column - b.map_column, dr = a.map_row - b.map_row;
  if (std::abs(dc) + std::abs(dr) != 1) return "a jump to a sector that is not a neighbour";
  if (b.power <= 4) return "a jump with power " + n(b.power);
  if (delta(b.power, a.power) != -5) return "a jump took " + n(-delta(b.power, a.power)) + " power";
  if (a.trail_count != 0) return "the trail was kept over a jump";
  if (delta(b.score, a.score) != 25) return "a jump gave " + n(delta(b.score, a.score)) + " score";
  if (a.xcor != b.xcor || a.ycor != b.ycor || a.km != b.km) return "a jump moved the ship";
  if (a.ship_moved != 1) return "a jump left ship_moved at 0";
  return {};
}

// A move: one km, within the engine's range of the old cell, onto a cell that is not blank,
// one more trail segment (the table keeps 60).
std::string step_move(const G& b, const G& a, const SectorMap& map) {
  const int dkm = delta(b.km, a.km);
  const bool moved = a.xcor != b.xcor || a.ycor != b.ycor;
  if (dkm != 0 && dkm != 1) return "km changed by " + n(dkm);
  // Without a new km the cell and the trail must both stand still. This path is also taken by
  // every step that is neither a move nor a jump, such as a purchase.
  if (dkm == 0) {
    if (moved) return "the ship changed cell without a move";
    if (a.trail_count != b.trail_count) return "the trail changed without a move or a jump";
    return {};
  }
  // Each axis is measured by itself, so the range is a square: engine level 2 reaches (7,7) from
  // (5,5). The level before the step counts, because that engine made the move.
  if (std::abs(a.xcor - b.xcor) > b.engine_level || std::abs(a.ycor - b.ycor) > b.engine_level) {
    return "a move from (" + n(b.xcor) + "," + n(b.ycor) + ") to (" + n(a.xcor) + "," + n(a.ycor) +
           ") is beyond engine level " + n(b.engine_level);
  }
  if (map.at(a.xcor, a.ycor) == kBlank) return "a move onto a blank cell";
  // Below kTrailSlots the count rises by one; once the table is full it stays there while km goes
  // on rising.
  const int trail = b.trail_count >= kTrailSlots ? kTrailSlots : b.trail_count + 1;
  if (a.trail_count != trail) return "a move left trail_count at " + n(a.trail_count);
  if (a.ship_moved != 1) return "a move left ship_moved at 0";
  return {};
}

// A new day takes the crew's ration and, when due, pays the wages; nothing else touches the
// pay fields.
std::string step_day(const G& b, const G& a) {
  const int ddays = delta(b.days, a.days);
  if (ddays != 0 && ddays != 1) return "days changed by " + n(ddays);
  // With last_payday 5 and an interval of 14, day 19 is the first payday. A new game resets
  // last_payday but keeps the day count, so a game begun on day 40 has its first payday on day 41.
  const bool payday = ddays == 1 && wrap16(b.last_payday + b.pay_interval) <= a.days;
  // The ration is one food for each crew member, counted before the step. The comparison is exact,
  // so no other change of food may fall into the step that begins a day.
  if (ddays == 1 && a.food != wrap16(b.food - b.crew)) {
    return "a new day took " + n(-delta(b.food, a.food)) + " food from a crew of " + n(b.crew);
  }
  // Covers steps within a day as well as new days on which no wages are due.
  if (!payday) {
    if (a.last_payday != b.last_payday || a.total_paid != b.total_paid) {
      return "wages paid on a day that is no payday";
    }
    return {};
  }
  // The wage is payrate x crew as they stood before the step: 2 x 4 = 8 for a crew of four.
  const std::int16_t wage = wrap16(b.payrate * b.crew);
  if (a.last_payday != a.days) return "a payday left last_payday at " + n(a.last_payday);
  if (delta(b.total_paid, a.total_paid) != wage) return "a payday added the wrong total_paid";
  return {};
}

std::string step_small(const G& b, const G& a) {
  // The score never falls, and one step may add at most 1000; the 25 for a jump lies within that.
  const int score = delta(b.score, a.score);
  if (score < 0 || score > 1000) return "score changed by " + n(score);
  const int delay = delta(b.scan_delay, a.scan_delay);
  // A step cut short by a bound is neither 25 nor -18, so a change of any size passes when it ends
  // exactly on the floor or the ceiling.
  const bool at_bound = a.scan_delay == kScanDelayFloor || a.scan_delay == kScanDelayCeiling;
  if (delay != 0 && delay != 25 && delay != -18 && !at_bound)
    return "scan_delay changed by " + n(delay);
  if (a.scan_delay < kScanDelayFloor) return "scan_delay below its floor: " + n(a.scan_delay);
  if (std::abs(delta(b.ammo, a.ammo)) > 1) return "ammo changed by " + n(delta(b.ammo, a.ammo));
  const int power = delta(b.power, a.power);
  // A jump takes 5 power, which step_jump has already checked, so the limit of one unit applies
  // only to other steps.
  const bool jumped = a.map_column != b.map_column || a.map_row != b.map_row;
  if (!jumped && std::abs(power) > 1) return "power changed by " + n(power);
  const int fuel = delta(b.fuel, a.fuel);
  if (fuel < -1 || fuel > 11) return "fuel changed by " + n(fuel);
  // The crew either stays the same or doubles in a step, for example from 3 to 6.
  if (a.crew != b.crew && a.crew != wrap16(b.crew * 2)) {
    return "crew went from " + n(b.crew) + " to " + n(a.crew);
  }
  return {};
}

}  // namespace

// Flattens the state into a snapshot that can be compared byte by byte. A member added to Gauges
// must be copied here too; otherwise it stays 0 in every snapshot and its changes go unseen.
Gauges Gauges::of(const GameState& s) {
  Gauges g{};
  g.credits = s.credits, g.power = s.power, g.score = s.score, g.hp = s.hp, g.armor = s.armor;
  g.fuel = s.fuel, g.food = s.food, g.shield = s.shield, g.ammo = s.ammo, g.rock = s.rock;
  g.hp_max = s.hp_max, g.armor_max = s.armor_max, g.fuel_max = s.fuel_max;
  g.shield_max = s.shield_max, g.ammo_max = s.ammo_max, g.rock_max = s.rock_max;
  g.food_max = s.food_max, g.power_max = s.power_max;
  g.ship_level = s.ship.level, g.armor_level = s.armor_kind.level, g.engine_level = s.engine.level;
  g.research = s.research;
  g.crew = s.crew, g.payrate = s.payrate, g.pay_interval = s.pay_interval;
  g.last_payday = s.last_payday, g.total_paid = s.total_paid;
  g.days = s.days, g.tick_counter = s.tick_counter, g.clock_minor = s.clock_minor;
  g.tick_limit = s.tick_limit;
  g.xcor = s.xcor, g.ycor = s.ycor, g.km = s.km, g.trail_count = s.trail_count;
  g.scan_delay = s.scan_delay, g.ship_moved = s.ship_moved, g.panel_drawn = s.panel_drawn;
  g.lab_flag = s.lab_refresh_flag, g.cargo_flag = s.cargo_refresh_flag;
  g.crew_flag = s.crew_refresh_flag;
  // The file name becomes two numbers so that the snapshot holds no string, which a byte
  // comparison could not handle. A malformed name gives 0, 0, and check_always rejects it by its
  // text.
  std::tie(g.map_column, g.map_row) = sector_of(s.map_file);
  return g;
}

bool Gauges::same_apart_from_clock(const Gauges& other) const {
  // Compares only the bytes in front of tick_counter, so the result depends on the order of
  // declaration in Gauges. A member placed after tick_counter is ignored here, and the referee
  // could then take a poll that changed it for a quiet one and skip the step rules.
  return std::memcmp(this, &other, offsetof(Gauges, tick_counter)) == 0;
}

// On a quiet poll this is the only state check the referee makes, so it must cover every clock
// field that same_apart_from_clock leaves out.
std::string check_clock_fields(const Gauges& g) {
  if (g.tick_limit != 0 && g.tick_limit != 30000) return "tick_limit is " + n(g.tick_limit);
  if (g.tick_counter < 0 || g.tick_counter > 30000) return "tick_counter is " + n(g.tick_counter);
  if (g.clock_minor < 0 || g.clock_minor > 50) return "clock_minor is " + n(g.clock_minor);
  return {};
}

long long Gauges::clock_ticks() const {
  // Reads the clock as one number with mixed digits: tick_counter has 30001 values and clock_minor
  // 51. From day 2, minor 50, counter 30000 to day 3, 0, 0 the result therefore grows by exactly
  // 1, which lets check_pace subtract two readings across a rollover. The cast is needed because
  // large day counts exceed 32 bits.
  return (static_cast<long long>(days) * 51 + clock_minor) * 30001 + tick_counter;
}

// As the game writes it: in upper case.
bool is_sector_name(const std::string& name) {
  const std::optional<Sector> sector = Sector::from_file_name(name);
  return sector && sector->file_name() == name;
}

bool ship_is_dead(const GameState& s) {
  // One exhausted gauge is enough, and 0 already counts as exhausted.
  return s.hp <= 0 || s.food <= 0 || s.crew <= 0 || s.fuel <= 0;
}

// Rules that hold at every poll whatever came before, so they also apply to the first poll of a
// run and to the title. The range tests on counts and grid position need no other field to be
// valid.
std::string check_always(const GameState& s, const Gauges& g, const ClickRegistry& registry) {
  if (registry.button_count < 0 || registry.button_count > kRegistrySlots) {
    return "the click registry holds " + n(registry.button_count) + " entries";
  }
  if (s.trail_count < 0 || s.trail_count > kTrailSlots) {
    return "trail_count is " + n(s.trail_count);
  }
  if (std::string flags = check_flags(s); !flags.empty()) return flags;
  if (s.xcor < 1 || s.xcor > 10 || s.ycor < 1 || s.ycor > 10) {
    return "the ship is off the grid at (" + n(s.xcor) + "," + n(s.ycor) + ")";
  }
  if (!is_sector_name(s.map_file)) return "map_file \"" + s.map_file + "\" names no sector";
  if (std::string clock = check_clock_fields(g); !clock.empty()) return clock;
  if (std::string research = check_research_fields(g); !research.empty()) {
    return research;
  }
  if (std::string capacity = check_capacities(s); !capacity.empty()) return capacity;
  // The status panel's test ends the game before the next poll.
  if (ship_is_dead(s)) {
    return "a poll with a dead ship (hp " + n(s.hp) + ", food " + n(s.food) + ", crew " +
           n(s.crew) + ", fuel " + n(s.fuel) + ")";
  }
  return {};
}

// The referee runs this only on fresh polls, unlike check_always, as it compares strings and
// converts table texts. The item table is read in blocks of six: weapons from 1, armour from 7,
// engines from 13 and ships from 19.
std::string check_texts(const GameState& s, const ItemTable& items) {
  if (!is_fitted(s.ship, "mining class", "mcs") && !is_item(s.ship, items, 19)) {
    return "the ship slot holds \"" + s.ship.name + "\" level " + n(s.ship.level);
  }
  if (!is_fitted(s.weapon, "pulse gun", "pgw") && !is_item(s.weapon, items, 1)) {
    return "the weapon slot holds \"" + s.weapon.name + "\" level " + n(s.weapon.level);
  }
  if (!is_fitted(s.armor_kind, "heavy steel", "hsa") && !is_item(s.armor_kind, items, 7)) {
    return "the armour slot holds \"" + s.armor_kind.name + "\" level " + n(s.armor_kind.level);
  }
  if (!is_fitted(s.engine, "power core", "pce") && !is_item(s.engine, items, 13)) {
    return "the engine slot holds \"" + s.engine.name + "\" level " + n(s.engine.level);
  }
  if (s.crew_status != "well") return "crew_status is \"" + s.crew_status + "\"";
  // Both values are the ones a new game sets, so they are expected to stay constant through a
  // whole game.
  if (s.payrate != 2 || s.pay_interval != 14) {
    return "payrate " + n(s.payrate) + " and pay_interval " + n(s.pay_interval);
  }
  return {};
}

std::string check_step(const Gauges& before, const Gauges& after, const SectorMap& map) {
  const bool jumped = after.map_column != before.map_column || after.map_row != before.map_row;
  // The two are alternatives: a jump empties the trail while km stands still, which step_move
  // would report as a trail changed without a move.
  std::string broken = jumped ? step_jump(before, after) : step_move(before, after, map);
  if (broken.empty()) broken = step_research(before, after);
  if (broken.empty()) broken = step_day(before, after);
  if (broken.empty()) broken = step_small(before, after);
  return broken;
}

std::string check_new_game_values(const GameState& s) {
  // Each row is name, actual value, expected value. The array size must match the number of rows:
  // a size too large would add rows that compare 0 with 0 and pass without testing anything.
  const std::array<std::pair<const char*, std::pair<std::int16_t, std::int16_t>>, 32> values{{
      {"credits", {s.credits, 250}},
      {"power", {s.power, 25}},
      {"score", {s.score, 0}},
      {"hp", {s.hp, 50}},
      {"armor", {s.armor, 20}},
      {"fuel", {s.fuel, 50}},
      {"food", {s.food, 50}},
      {"shield", {s.shield, 25}},
      {"ammo", {s.ammo, 50}},
      {"rock", {s.rock, 50}},
      {"hp_max", {s.hp_max, 50}},
      {"armor_max", {s.armor_max, 20}},
      {"fuel_max", {s.fuel_max, 50}},
      {"shield_max", {s.shield_max, 25}},
      {"ammo_max", {s.ammo_max, 50}},
      {"rock_max", {s.rock_max, 50}},
      {"food_max", {s.food_max, 50}},
      {"power_max", {s.power_max, 25}},
      {"ship_tech", {s.research[kShipTech].level, 1}},
      {"weapon_tech", {s.research[kWeaponTech].level, 1}},
      {"armor_tech", {s.research[kArmorTech].level, 1}},
      {"engine_tech", {s.research[kEngineTech].level, 1}},
      {"crew", {s.crew, 1}},
      {"payrate", {s.payrate, 2}},
      {"pay_interval", {s.pay_interval, 14}},
      {"last_payday", {s.last_payday, 5}},
      {"scan_delay", {s.scan_delay, 2000}},
      {"xcor", {s.xcor, 5}},
      {"ycor", {s.ycor, 5}},
      {"panel_drawn", {s.panel_drawn, 0}},
      {"ship_moved", {s.ship_moved, 1}},
      {"ship.level", {s.ship.level, 1}},
  }};
  for (const auto& [name, pair] : values) {
    if (pair.first != pair.second) {
      return std::string("new game: ") + name + " is " + n(pair.first) + ", not " + n(pair.second);
    }
  }
  if (!is_fitted(s.ship, "mining class", "mcs") || !is_fitted(s.weapon, "pulse gun", "pgw") ||
      !is_fitted(s.armor_kind, "heavy steel", "hsa") || !is_fitted(s.engine, "power core", "pce")) {
    return "new game: the fitted items are not the new ship's";
  }
  if (s.crew_status != "well") return "new game: crew_status is \"" + s.crew_status + "\"";
  return {};
}

// b is the last poll of the game before and a the first poll of the title. Clock, km, trail and
// sector carry over into the new game, although check_new_game_values demands that gauges, levels
// and position are reset.
std::string check_kept_fields(const Gauges& b, const Gauges& a) {
  const std::array<std::pair<const char*, std::pair<std::int16_t, std::int16_t>>, 12> kept{{
      {"days", {b.days, a.days}},
      {"km", {b.km, a.km}},
      {"total_paid", {b.total_paid, a.total_paid}},
      {"tick_counter", {b.tick_counter, a.tick_counter}},
      {"clock_minor", {b.clock_minor, a.clock_minor}},
      {"tick_limit", {b.tick_limit, a.tick_limit}},
      {"trail_count", {b.trail_count, a.trail_count}},
      {"map column", {b.map_column, a.map_column}},
      {"map row", {b.map_row, a.map_row}},
      {"lab_refresh_flag", {b.lab_flag, a.lab_flag}},
      {"cargo_refresh_flag", {b.cargo_flag, a.cargo_flag}},
      {"crew_refresh_flag", {b.crew_flag, a.crew_flag}},
  }};
  for (const auto& [name, pair] : kept) {
    if (pair.first != pair.second) {
      return std::string("a new game changed the kept field ") + name + " from " + n(pair.first) +
             " to " + n(pair.second);
    }
  }
  // A research under way survives the new game with its length, start and busy flag. Its level is
  // not compared, because the new game puts it back to 1.
  for (int t = 0; t < 4; ++t) {
    if (b.research[t].days != a.research[t].days || b.research[t].start != a.research[t].start ||
        b.research[t].busy != a.research[t].busy) {
      return std::string("a new game changed the running ") + kResearch[t].name + " research";
    }
  }
  return {};
}

namespace {

// The first of the fields kept as `kept` that loads otherwise than it was saved, in words.
std::string kept_fields_difference(const GameState& e, const GameState& a, dh::Kept kept) {
  for (const dh::StateField* field : dh::fields_kept(kept)) {
    if (field->number != nullptr && field->number(e) != field->number(a)) {
      return std::string(field->name) + " saved as " + n(field->number(e)) + " loads as " +
             n(field->number(a));
    }
    if (field->text != nullptr && field->text(e) != field->text(a)) {
      return std::string(field->name) + " saved as \"" + field->text(e) + "\" loads as \"" +
             field->text(a) + "\"";
    }
  }
  return {};
}

}  // namespace

std::string saved_fields_difference(const GameState& e, const GameState& a) {
  return kept_fields_difference(e, a, dh::Kept::save);
}

std::string companion_fields_difference(const GameState& e, const GameState& a) {
  return kept_fields_difference(e, a, dh::Kept::companion);
}

// t is the snapshot from the title and l the first poll after the load. The trail may still be
// filled from the previous game on the title, so a load has to clear it, while the clock and the
// refresh flags must pass through unchanged.
std::string unsaved_fields_difference(const Gauges& t, const Gauges& l) {
  if (l.trail_count != 0) return "a load left trail_count at " + n(l.trail_count);
  if (l.panel_drawn != 0) return "a load left panel_drawn at " + n(l.panel_drawn);
  if (l.ship_moved != t.ship_moved) return "a load changed ship_moved";
  if (l.tick_counter != t.tick_counter || l.clock_minor != t.clock_minor ||
      l.tick_limit != t.tick_limit) {
    return "a load changed the clock";
  }
  if (l.lab_flag != t.lab_flag || l.cargo_flag != t.cargo_flag || l.crew_flag != t.crew_flag) {
    return "a load changed a daily refresh flag";
  }
  return {};
}

}  // namespace dh::soak
