// "savegame.txt": a bad file is refused and changes nothing; a good one sets exactly the saved
// fields within their promised bounds, and what a save then writes loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "core/save_companion.h"
#include "core/save_load.h"
#include "core/sector.h"
#include "core/state_fields.h"
#include "fuzz/fuzz_support.h"

namespace {

// A game in progress whose unsaved fields are all set, so a load that touches them shows.
dh::GameState game_in_progress() {
  dh::GameState state;
  state.map_file = "DH3_3.MAP";
  dh::set_new_game_values(state);
  state.tick_counter = 77;
  state.total_paid = 12;
  state.research[dh::kShipTech].busy = 1;
  state.trail_count = 3;
  state.trail_x1[1] = 40;
  state.panel_drawn = 1;
  return state;
}

// The state a successful load promises: the saved fields from the file, the rest kept, the
// trail emptied and the panel to be drawn again.
dh::GameState expected_after_load(const dh::GameState& before, const dh::GameState& loaded) {
  dh::GameState expected = before;
  for (const dh::StateField* field : dh::save_file_fields()) {
    if (field->number) {
      dh::number_of(expected, *field) = field->number(loaded);
    } else {
      dh::text_of(expected, *field) = field->text(loaded);
    }
  }
  expected.trail_count = 0;
  expected.panel_drawn = 0;
  return expected;
}

bool is_grid_file(const std::string& name) {
  const std::optional<dh::Sector> sector = dh::Sector::from_file_name(name);
  return sector && sector->file_name() == name;
}

void check_text(const std::string& text, const char* which) {
  if (text.size() > 40) dh::fuzz::fail(std::string(which) + " is longer than 40");
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) dh::fuzz::fail(std::string(which) + " holds a control character");
  }
}

void check_loaded(const dh::GameState& game) {
  if (game.xcor < 1 || game.xcor > 10 || game.ycor < 1 || game.ycor > 10) {
    dh::fuzz::fail("the position is off the grid");
  }
  if (!is_grid_file(game.map_file))
    dh::fuzz::fail("map_file is not one of the 25: " + game.map_file);
  for (const dh::EquipmentSlot* slot : {&game.ship, &game.weapon, &game.armor_kind, &game.engine}) {
    check_text(slot->name, "a slot name");
    check_text(slot->code, "a slot code");
  }
  check_text(game.crew_status, "crew_status");
}

std::string read_save() {
  std::ifstream in("savegame.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool load() {
  bool loaded = false;
  if (!dh::fuzz::refused_or_read([&] { loaded = dh::load_game(); })) {
    dh::fuzz::fail("load_game let a DataError out");
  }
  return loaded;
}

// save_game ends with the status panel, which shows the game over screen (and ends the
// program) for a lost ship; the file is written before that.
void save() {
  try {
    dh::save_game();
  } catch (const dh::ProgramEnd&) {
  } catch (const dh::DataError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  std::remove(dh::kSaveCompanionFile);  // the last input's: the save loads on its own
  dh::fuzz::write_input("savegame.txt", data, size);
  const dh::GameState before = game_in_progress();
  dh::game = before;
  if (!load()) {
    if (dh::describe_game_state(dh::game) != dh::describe_game_state(before)) {
      dh::fuzz::fail("a refused save changed the game");
    }
    return 0;
  }
  check_loaded(dh::game);
  if (dh::describe_game_state(dh::game) !=
      dh::describe_game_state(expected_after_load(before, dh::game))) {
    dh::fuzz::fail("a load changed fields the save does not hold");
  }

  // Whatever a save writes must load, and saving that again writes the same bytes.
  const dh::GameState loaded = dh::game;
  save();
  const std::string first = read_save();
  dh::game = loaded;
  if (!load()) dh::fuzz::fail("a written save does not load: " + first);
  save();
  if (read_save() != first) dh::fuzz::fail("saving a reloaded game wrote different bytes");
  return 0;
}
