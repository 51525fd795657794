// The game state's fields in one table: each one's name in the state dump, its value, and where
// it is kept between sessions. The state dump, the save, the companion, the soak's referee and
// the tests all go through it, so a new field is one line here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace dh {

// Where a field is kept between sessions.
enum class Kept {
  no,         // lives only in memory
  save,       // in "savegame.txt", as item save_item of line save_line
  companion,  // in "savegame-extra.txt" (core/save_companion.h), which lays it out itself
};

struct StateField {
  const char* name;  // as the state dump names it
  // Exactly one of these gives the field of a state.
  const std::int16_t& (*number)(const GameState&);
  const std::string& (*text)(const GameState&);
  Kept kept = Kept::no;
  int save_line = 0;  // 1 to 5 for a field of the save
  int save_item = 0;  // from 1 in its line
};

// The same field of a state that may be changed.
std::int16_t& number_of(GameState& state, const StateField& field);
std::string& text_of(GameState& state, const StateField& field);

// Every field, in the order the state dump lists them (the trail's slots, which the dump lists
// after trail_count as far as it counts, are not fields of their own).
const std::vector<StateField>& game_state_fields();

// The fields "savegame.txt" holds, in the file's order: line by line, item by item.
const std::vector<const StateField*>& save_file_fields();

// The fields kept as `kept`, in the dump's order.
std::vector<const StateField*> fields_kept(Kept kept);

}  // namespace dh
