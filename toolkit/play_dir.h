// Which directory the programs play in. They read and write everything in their working
// directory; that is the current directory when it holds the game's data, otherwise the
// player's play directory, created and filled from the installed data directory on start.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/native_files.h"

namespace dh {

// Returns an environment variable's value, or null when it is not set (std::getenv fits).
using EnvironmentLookup = std::function<const char*(const char*)>;

// The file whose presence marks a directory as holding the game's data.
inline constexpr const char* kDataMarkerFile = "system1.fnt";

// True when the directory holds kDataMarkerFile in any letter case.
bool holds_game_data(const std::filesystem::path& dir);

// $XDG_DATA_HOME/drifthaul; where XDG_DATA_HOME is unset, empty or relative, the roaming
// folder's Drifthaul (Windows), else $HOME/.local/share/drifthaul; the empty path when none
// gives an absolute directory.
std::filesystem::path default_play_dir(const EnvironmentLookup& env,
                                       const SystemFolders& folders = system_folders());

// Where the recordings of a play directory go: recordings/ in it, except that those of the
// roaming play directory go to the local folder's Drifthaul\recordings, since they grow and
// belong to this machine.
std::filesystem::path recordings_dir(const std::filesystem::path& play_dir,
                                     const SystemFolders& folders = system_folders());

// The places an installed data directory may lie for a program at `executable` (in bin/ or
// games/ of its prefix), in the order tried: ../share/games/drifthaul, where installs put it;
// ../share/drifthaul/data, where older installs put it; data/ beside it (the build tree).
std::vector<std::filesystem::path> data_dir_candidates(const std::filesystem::path& executable);

// The running program's file (own_program_file()), else argv0 made absolute.
std::filesystem::path running_executable(const char* argv0);

// Copies every regular file of data_dir that play_dir lacks (names compared without regard to
// letter case) into play_dir, creating it first; a save (save_files.h) is never copied. A file
// already there is never replaced, and a copy appears under its name only once complete. Returns
// the names added, in order; DataError when the directory cannot be made or a file cannot be
// copied.
std::vector<std::string> fill_play_dir(const std::filesystem::path& play_dir,
                                       const std::filesystem::path& data_dir);

struct PlayDirRequest {
  std::filesystem::path current;                 // the current directory
  std::optional<std::filesystem::path> chosen;   // --play-dir, which skips the current one
  std::filesystem::path default_dir;             // default_play_dir(); may be empty
  std::vector<std::filesystem::path> data_dirs;  // data_dir_candidates()
};

// The request of a program started as argv0 with the process environment.
PlayDirRequest play_dir_request(const char* argv0,
                                const std::optional<std::filesystem::path>& chosen);

struct PlayDirChoice {
  std::filesystem::path dir;
  std::vector<std::string> added;  // the data files copied in on this start
};

// The directory to play in, filled as needed. The current directory serves when it holds the
// data, unless it is one of the installed data directories, which are not the player's to
// write in. DataError listing every place searched when no data can be found.
PlayDirChoice prepare_play_dir(const PlayDirRequest& request);

// prepare_play_dir, then makes it the working directory; says on standard error which files
// it added, if any.
std::filesystem::path enter_play_dir(const PlayDirRequest& request);

}  // namespace dh
