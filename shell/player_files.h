// Files a player brings back into the play directory (from a download, another browser or
// another machine): the save, its companion or a sector map, checked by the game's own readers
// before anything is written.
#pragma once

#include <filesystem>
#include <string>

namespace dh {

// The play directory's name for a file picked under `picked`: "savegame.txt" for the save,
// "savegame-extra.txt" for its companion (core/save_companion.h), the name itself for a sector
// map "dhC_R.map" (C and R in digits), in any letter case. A copy number that a browser adds to
// a downloaded name ("savegame (1).txt") is dropped. The empty text when the name is none.
std::string player_file_name(const std::string& picked);

// Reads the file at `staged` (its file name the picked one) with the reader that would read it
// in play; returns its name in the play directory. DataError, naming the picked file and the
// fault, when the name is not a player's file or the reader refuses it.
std::string check_player_file(const std::filesystem::path& staged);

}  // namespace dh
