// Which directory the programs play in. They write everything in their working directory; that
// is the current directory when it holds the game's data, otherwise the player's play
// directory, which holds only the player's files while the data is read in place from the
// installed data directory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/files.h"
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

// What a program says of its own files in the play directory, which the toolkit cannot know;
// an empty one says no file is.
struct PlayFiles {
  // The player's alone, found in the play directory only, never in the installed data.
  std::function<bool(const std::string& name)> players_only;
  // A file of the play directory that is read over the installed one of its name.
  std::function<bool(const std::filesystem::path& here, const std::filesystem::path& installed)>
      players_own;
  // The files this program writes there: a new start removes their cut-short temporaries.
  std::function<bool(const std::string& name)> written;
};

// Reading in place from data_dir: a file of the play directory is read over the installed one
// of its name only when `files` says it is the player's own. Every other data file comes from
// data_dir, so an upgrade reaches every player; the player's files alone come from there.
InstalledData installed_data_at(const std::filesystem::path& data_dir, const PlayFiles& files);

struct PlayDirRequest {
  std::filesystem::path current;                 // the current directory
  std::optional<std::filesystem::path> chosen;   // --play-dir, which skips the current one
  std::filesystem::path default_dir;             // default_play_dir(); may be empty
  std::vector<std::filesystem::path> data_dirs;  // data_dir_candidates()
  PlayFiles files{};                             // the program's own files
};

// The request of a program started as argv0 with the process environment.
PlayDirRequest play_dir_request(const char* argv0,
                                const std::optional<std::filesystem::path>& chosen);

struct PlayDirChoice {
  std::filesystem::path dir;
  // The installed data read in place; none when the data is in `dir` itself (a folder of data,
  // or a play directory that an earlier build filled and no installed data beside it).
  std::optional<std::filesystem::path> data_dir;
};

// The directory to play in, created as needed; nothing is copied into it. The current
// directory serves when it holds the data, unless it is one of the installed data directories,
// which are not the player's to write in. DataError listing every place searched when no data
// can be found.
PlayDirChoice prepare_play_dir(const PlayDirRequest& request);

// prepare_play_dir, then makes it the working directory and reads the data from its data
// directory (read_data_from), with the request's files as the player's.
std::filesystem::path enter_play_dir(const PlayDirRequest& request);

}  // namespace dh
