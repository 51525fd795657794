/*
 * Matches a picked file to its place among the player's files and tests its content before it is
 * accepted. The name is settled first, because check_player_file uses it to choose the one reader
 * that must accept the file. A refusal leaves as DataError, and nothing here moves or renames the
 * file.
 */
#include "shell/player_files.h"

#include "core/save_companion.h"
#include "core/save_load.h"
#include "sector/sector_map.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"

namespace dh {

namespace {

bool all_digits(const std::string& text, std::size_t most) {
  if (text.empty() || text.size() > most) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "name (3).ext" becomes "name.ext".
std::string without_copy_number(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t stem_end = dot == std::string::npos ? name.size() : dot;
  const std::size_t open = name.rfind(" (", stem_end);
  // The length test keeps the subtraction in the next line from wrapping. For "savegame (1).txt",
  // open is 8 and stem_end is 12, so the digits are the one character at 10. Empty brackets leave
  // no digits and keep the name.
  if (open == std::string::npos || stem_end < open + 3 || name[stem_end - 1] != ')') return name;
  if (!all_digits(name.substr(open + 2, stem_end - 1 - (open + 2)), 4)) return name;
  return name.substr(0, open) + name.substr(stem_end);
}

bool is_map_name(const std::string& lower) {
  // Nine is the shortest map name: "dh", a digit, a bar, a digit and ".map".
  if (lower.size() < 9 || lower.compare(0, 2, "dh") != 0) return false;
  if (lower.compare(lower.size() - 4, 4, ".map") != 0) return false;
  const std::string middle = lower.substr(2, lower.size() - 6);
  // Only the first bar splits the name; a second one lands in the right half and fails the digit
  // test.
  const std::size_t bar = middle.find('_');
  return bar != std::string::npos && all_digits(middle.substr(0, bar), 3) &&
         all_digits(middle.substr(bar + 1), 3);
}

}  // namespace

std::string player_file_name(const std::string& picked) {
  const std::string name = without_copy_number(picked);
  const std::string lower = ascii_lower(name);
  if (lower == "savegame.txt" || lower == kSaveCompanionFile) return lower;
  if (is_map_name(lower)) return name;
  return {};
}

std::string check_player_file(const std::filesystem::path& staged) {
  const std::string picked = staged.filename().string();
  const std::string name = player_file_name(picked);
  if (name.empty()) {
    throw DataError(
        "it is neither a save (savegame.txt, savegame-extra.txt) nor a sector map (dhC_R.map)");
  }
  // The readers name the file they read; the player knows it by the name it was picked under.
  const auto in_players_words = [&](const DataError& error) {
    std::string what = error.what();
    const std::string path = staged.string();
    // Only a path at the very start is replaced; other messages pass unchanged.
    if (what.compare(0, path.size(), path) == 0) what = picked + what.substr(path.size());
    return DataError(what);
  };
  try {
    if (name == "savegame.txt") {
      check_save_file(staged.string());
    } else if (name == kSaveCompanionFile) {
      check_save_companion(staged.string());
    } else {
      read_sector_map(staged.string());
    }
  } catch (const DataError& error) {
    throw in_players_words(error);
  }
  return name;
}

}  // namespace dh
