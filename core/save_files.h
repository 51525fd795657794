// The player's save files. They belong to the play directory alone: a data directory never
// hands them out, so a save a script left in one never becomes a new player's (play_dir.h).
#pragma once

namespace dh {

inline constexpr const char* kSaveFileName = "savegame.txt";
inline constexpr const char* kSaveCompanionFile = "savegame-extra.txt";

}  // namespace dh
