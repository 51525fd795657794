#include "core/state_fields.h"

#include <algorithm>
#include <utility>

namespace dh {

namespace {

template <std::int16_t GameState::*Member>
const std::int16_t& number(const GameState& state) {
  return state.*Member;
}

template <std::string GameState::*Member>
const std::string& text(const GameState& state) {
  return state.*Member;
}

template <EquipmentSlot GameState::*Slot, std::string EquipmentSlot::*Member>
const std::string& slot_text(const GameState& state) {
  return state.*Slot.*Member;
}

template <EquipmentSlot GameState::*Slot>
const std::int16_t& slot_level(const GameState& state) {
  return (state.*Slot).level;
}

template <std::size_t Technology, std::int16_t Research::*Member>
const std::int16_t& research(const GameState& state) {
  return state.research[Technology].*Member;
}

StateField kept_number(const char* name, const std::int16_t& (*get)(const GameState&), Kept kept,
                       int line = 0, int item = 0) {
  return {name, get, nullptr, kept, line, item};
}

StateField kept_text(const char* name, const std::string& (*get)(const GameState&), int line,
                     int item) {
  return {name, nullptr, get, Kept::save, line, item};
}

StateField memory_only(const char* name, const std::int16_t& (*get)(const GameState&)) {
  return {name, get, nullptr, Kept::no};
}

// A fitted item's name, code and level: three items of the save's second line from `first`.
template <EquipmentSlot GameState::*Slot>
void add_slot(std::vector<StateField>& fields, const std::string& prefix, int first) {
  // The names live as long as the table: it is made once.
  static const std::string names[] = {prefix + ".name", prefix + ".code", prefix + ".level"};
  fields.push_back(kept_text(names[0].c_str(), &slot_text<Slot, &EquipmentSlot::name>, 2, first));
  fields.push_back(
      kept_text(names[1].c_str(), &slot_text<Slot, &EquipmentSlot::code>, 2, first + 1));
  fields.push_back(kept_number(names[2].c_str(), &slot_level<Slot>, Kept::save, 2, first + 2));
}

// ship_tech, weapon_tech, ..., then ship_tech_days, ...: each part for all four in turn. The
// levels are saved (the save's third line), the running research is the companion's.
template <std::int16_t Research::*Member>
void add_research(std::vector<StateField>& fields, const char* (&names)[kTechnologies], Kept kept,
                  int line) {
  const bool saved = kept == Kept::save;
  fields.push_back(kept_number(names[0], &research<kShipTech, Member>, kept, line, saved ? 1 : 0));
  fields.push_back(
      kept_number(names[1], &research<kWeaponTech, Member>, kept, line, saved ? 2 : 0));
  fields.push_back(kept_number(names[2], &research<kArmorTech, Member>, kept, line, saved ? 3 : 0));
  fields.push_back(
      kept_number(names[3], &research<kEngineTech, Member>, kept, line, saved ? 4 : 0));
}

std::vector<StateField> make_fields() {
  std::vector<StateField> f;
  const auto saved = [&f](const char* name, const std::int16_t& (*get)(const GameState&), int line,
                          int item) {
    f.push_back(kept_number(name, get, Kept::save, line, item));
  };
  saved("credits", &number<&GameState::credits>, 1, 1);
  saved("power", &number<&GameState::power>, 1, 2);
  saved("score", &number<&GameState::score>, 1, 3);
  saved("hp", &number<&GameState::hp>, 1, 4);
  saved("armor", &number<&GameState::armor>, 1, 5);
  saved("fuel", &number<&GameState::fuel>, 1, 6);
  saved("food", &number<&GameState::food>, 1, 7);
  saved("shield", &number<&GameState::shield>, 1, 8);
  saved("ammo", &number<&GameState::ammo>, 1, 9);
  saved("rock", &number<&GameState::rock>, 1, 10);
  saved("hp_max", &number<&GameState::hp_max>, 4, 6);
  saved("armor_max", &number<&GameState::armor_max>, 4, 7);
  saved("fuel_max", &number<&GameState::fuel_max>, 4, 8);
  saved("shield_max", &number<&GameState::shield_max>, 4, 9);
  saved("ammo_max", &number<&GameState::ammo_max>, 4, 10);
  saved("rock_max", &number<&GameState::rock_max>, 4, 11);
  saved("food_max", &number<&GameState::food_max>, 4, 12);
  saved("power_max", &number<&GameState::power_max>, 4, 13);
  add_slot<&GameState::ship>(f, "ship", 1);
  add_slot<&GameState::weapon>(f, "weapon", 4);
  add_slot<&GameState::armor_kind>(f, "armor_kind", 7);
  add_slot<&GameState::engine>(f, "engine", 10);
  static const char* levels[] = {"ship_tech", "weapon_tech", "armor_tech", "engine_tech"};
  static const char* days[] = {"ship_tech_days", "weapon_tech_days", "armor_tech_days",
                               "engine_tech_days"};
  static const char* starts[] = {"ship_tech_start", "weapon_tech_start", "armor_tech_start",
                                 "engine_tech_start"};
  static const char* busy[] = {"ship_tech_busy", "weapon_tech_busy", "armor_tech_busy",
                               "engine_tech_busy"};
  add_research<&Research::level>(f, levels, Kept::save, 3);
  add_research<&Research::days>(f, days, Kept::companion, 0);
  add_research<&Research::start>(f, starts, Kept::companion, 0);
  add_research<&Research::busy>(f, busy, Kept::companion, 0);
  saved("crew", &number<&GameState::crew>, 4, 1);
  f.push_back(kept_text("crew_status", &text<&GameState::crew_status>, 4, 2));
  saved("payrate", &number<&GameState::payrate>, 4, 3);
  saved("pay_interval", &number<&GameState::pay_interval>, 4, 4);
  saved("last_payday", &number<&GameState::last_payday>, 4, 5);
  f.push_back(kept_number("total_paid", &number<&GameState::total_paid>, Kept::companion));
  saved("days", &number<&GameState::days>, 5, 4);
  f.push_back(memory_only("tick_counter", &number<&GameState::tick_counter>));
  f.push_back(memory_only("clock_minor", &number<&GameState::clock_minor>));
  f.push_back(memory_only("tick_limit", &number<&GameState::tick_limit>));
  f.push_back(kept_text("map_file", &text<&GameState::map_file>, 5, 3));
  saved("xcor", &number<&GameState::xcor>, 5, 1);
  saved("ycor", &number<&GameState::ycor>, 5, 2);
  saved("km", &number<&GameState::km>, 1, 11);
  f.push_back(memory_only("trail_count", &number<&GameState::trail_count>));
  saved("scan_delay", &number<&GameState::scan_delay>, 5, 5);
  f.push_back(memory_only("ship_moved", &number<&GameState::ship_moved>));
  f.push_back(memory_only("panel_drawn", &number<&GameState::panel_drawn>));
  f.push_back(memory_only("lab_refresh_flag", &number<&GameState::lab_refresh_flag>));
  f.push_back(memory_only("cargo_refresh_flag", &number<&GameState::cargo_refresh_flag>));
  f.push_back(memory_only("crew_refresh_flag", &number<&GameState::crew_refresh_flag>));
  return f;
}

}  // namespace

std::int16_t& number_of(GameState& state, const StateField& field) {
  // The state is the caller's to change; the table reads through const access only.
  return const_cast<std::int16_t&>(field.number(state));
}

std::string& text_of(GameState& state, const StateField& field) {
  return const_cast<std::string&>(field.text(state));
}

const std::vector<StateField>& game_state_fields() {
  static const std::vector<StateField> fields = make_fields();
  return fields;
}

const std::vector<const StateField*>& save_file_fields() {
  static const std::vector<const StateField*> in_file_order = [] {
    std::vector<const StateField*> fields = fields_kept(Kept::save);
    std::sort(fields.begin(), fields.end(), [](const StateField* a, const StateField* b) {
      return std::pair(a->save_line, a->save_item) < std::pair(b->save_line, b->save_item);
    });
    return fields;
  }();
  return in_file_order;
}

std::vector<const StateField*> fields_kept(Kept kept) {
  std::vector<const StateField*> fields;
  for (const StateField& field : game_state_fields()) {
    if (field.kept == kept) fields.push_back(&field);
  }
  return fields;
}

}  // namespace dh
