// What the game and the map maker say of their files in the play directory (toolkit/play_dir.h):
// the saves are the player's alone; a sector map there is read over the installed one when the
// player made or edited it; each program's start clears what its own cut-short writes left.
#pragma once

#include "toolkit/play_dir.h"

namespace dh {

// The game writes the save and its companion.
PlayFiles game_play_files();
// The map maker writes sector maps.
PlayFiles mapmaker_play_files();

// The game's font, which the title loads before anything else is drawn.
inline constexpr const char* kGameFontFile = "system1.fnt";

// The folders both programs play and install in ("drifthaul", "Drifthaul" in the application
// data folders of Windows) and the game's font, which marks a directory of their data.
ProductNames drifthaul_names();

}  // namespace dh
