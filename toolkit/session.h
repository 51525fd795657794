// A windowed program's session: always recorded (to the file --record names, else to the last
// session's file in the play directory), or a recorded one replayed (--replay).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform.h"
#include "toolkit/play_dir.h"

namespace dh {

struct SessionOptions {
  std::string program = "game";                      // "game" or "mapmaker"
  std::optional<std::filesystem::path> record_file;  // absolute
  std::optional<std::filesystem::path> replay_file;  // absolute
  // The player's files that a session may read (the save), fingerprinted present or not.
  std::vector<std::string> player_files;
  std::function<std::string()> state_text;  // the program's state dump, when it has one
  // Shows a short text where the program shows its messages (a recording that stopped).
  std::function<void(const std::string&)> tell_player;
  // The play directory the program has entered, once it has: the last session is kept there.
  // A program that entered none (it could not start) keeps no last session.
  std::function<std::optional<std::filesystem::path>()> play_dir;
  ProductNames product{};  // where its recordings go (recordings_dir)
};

// The last session's recording stops at this size: some six hours of a pointer that never
// rests (idle stretches take one line each, whatever their length).
inline constexpr long long kLastSessionMaxBytes = 32LL * 1024 * 1024;

// last-PROGRAM.script in the recordings of the play directory, and the one before it.
std::filesystem::path last_session_file(const std::filesystem::path& play_dir,
                                        const ProductNames& product, const std::string& program);
std::filesystem::path previous_session_file(const std::filesystem::path& play_dir,
                                            const ProductNames& product,
                                            const std::string& program);

// Where the program plays: the requested play directory or, to watch a replay, its
// recordings/replay folder refilled with a copy of the play directory's files, so that what the
// replayed session writes (a save, maps) never replaces the player's own.
PlayDirRequest session_play_dir(const PlayDirRequest& request, bool replaying);

// The files that the programs read (maps, pictures, tiles, fonts, the item table), in the
// working directory and the installed data read in place, besides the player's files: their
// fingerprints go into a recording.
std::vector<std::string> session_data_files(const std::vector<std::string>& player_files);

// The backend the program runs under, over the backend that shows it: a recorder or, with a
// replay file, the replay (show_pointer shows its pointer). std::runtime_error when the replay
// file cannot be read, DataError naming it when it is no script.
std::unique_ptr<Backend> session_backend(Backend& shown, const SessionOptions& options,
                                         std::function<void(const MouseReading&)> show_pointer);

}  // namespace dh
