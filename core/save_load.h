// The one save slot, "savegame.txt".
#pragma once

#include <string>

#include "core/save_files.h"

namespace dh {

// Writes the save through a temporary file; shows "game saved", or a red failure message
// when the file could not be written (the previous save then stays as it was).
void save_game();

// Reads the save into the saved fields. A missing or malformed file changes nothing, shows a
// short message on the title screen and returns false.
bool load_game();

// Reads a save file (a name or a path) as load_game does, changing nothing; DataError naming
// the fault when load_game would refuse it.
void check_save_file(const std::string& file);

struct GameState;

// True when a state's saved fields are neither those of the save on disk nor those of a new
// game: leaving now would lose progress. Reads the save; changes nothing.
bool has_unsaved_progress(const GameState& state);

}  // namespace dh
