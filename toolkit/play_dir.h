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

// The product's names among the system's folders, which the toolkit cannot know; the programs
// of one product share them, and so their play directory.
struct ProductNames {
  std::string folder;          // in the data, settings and installed-data folders
  std::string windows_folder;  // in the application data folders of Windows
  std::string data_marker;     // the file whose presence marks a directory of its data
};

// True when the directory holds the product's data marker in any letter case.
bool holds_data(const std::filesystem::path& dir, const ProductNames& product);

// $XDG_DATA_HOME/FOLDER; where XDG_DATA_HOME is unset, empty or relative, the roaming folder's
// WINDOWS_FOLDER (Windows), else $HOME/.local/share/FOLDER; the empty path when none gives an
// absolute directory, or the product names no folder.
std::filesystem::path default_play_dir(const EnvironmentLookup& env, const ProductNames& product,
                                       const SystemFolders& folders = system_folders());

// Where the recordings of a play directory go: recordings/ in it, except that those of the
// roaming play directory go to the local folder's WINDOWS_FOLDER\recordings, since they grow
// and belong to this machine.
std::filesystem::path recordings_dir(const std::filesystem::path& play_dir,
                                     const ProductNames& product,
                                     const SystemFolders& folders = system_folders());

// The places an installed data directory may lie for a program at `executable` (in bin/ or
// games/ of its prefix), in the order tried: ../share/games/FOLDER, where installs put it;
// ../share/FOLDER/data, where older installs put it; data/ beside it (the build tree).
std::vector<std::filesystem::path> data_dir_candidates(const std::filesystem::path& executable,
                                                       const ProductNames& product);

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
  ProductNames product{};                        // its data marker among them
};

// The request of a program of `product` started as argv0 with the process environment.
PlayDirRequest play_dir_request(const char* argv0,
                                const std::optional<std::filesystem::path>& chosen,
                                const ProductNames& product);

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
