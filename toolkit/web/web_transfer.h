// The player's files across the page's edge: downloaded from the play directory, and brought
// back into it from a file the player picks.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dh::web {

// The files to offer for download: every file of the play directory that the data package
// lacks or holds with other contents (the save, edited and new maps): those named in `first`
// (any letter case) in that order, then the others by name.
std::vector<std::filesystem::path> player_files(const std::vector<std::string>& first);

// The one file the download gives: the player's files packed (toolkit/file_bundle.h).
inline constexpr const char* kBundleDownloadName = "drifthaul-saves-and-maps.txt";

// Offers the player's files for download in one file (`first` as above, in that order), and
// says which on the page.
void offer_player_files(const std::vector<std::string>& first);

// Checks a staged file and returns its name in the play directory; DataError when refused.
using ImportCheck = std::function<std::string(const std::filesystem::path& staged)>;

// Takes every file the page staged in kImportDir: checked by `check` (empty: the program takes
// no files), then written into the play directory as a save is. A download's one file is taken
// whole: every file in it is checked first, and one refused leaves all out. The page says what
// happened to each; a refused file changes nothing. The staged files are removed.
void bring_back_staged_files(const ImportCheck& check);

// Removes whatever is staged, saying that the program is not running to take it.
void refuse_staged_files();

}  // namespace dh::web
