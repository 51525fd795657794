#include "core/play_files.h"

#include <filesystem>
#include <optional>
#include <string>

#include "core/copied_maps.h"
#include "core/save_files.h"
#include "toolkit/fingerprint.h"
#include "toolkit/text.h"

namespace dh {

namespace fs = std::filesystem;

namespace {

bool is_map_name(const std::string& lower) {
  return lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".map") == 0;
}

// A save is the player's, never data: one that a script left in a data directory (the headless
// runner may run in the build's) must not become every player's save.
bool is_save_file(const std::string& name) {
  const std::string lower = ascii_lower(name);
  return lower == kSaveFileName || lower == kSaveCompanionFile;
}

// A map the player made or edited: one of the play directory that is neither the installed
// map of its name nor a version that an earlier build copied there (copied_maps.h).
bool is_players_map(const fs::path& here, const fs::path& installed) {
  const std::string name = ascii_lower(here.filename().string());
  if (!is_map_name(name)) return false;
  const std::optional<std::string> mine = path_fingerprint(here);
  if (!mine) return false;
  return mine != path_fingerprint(installed) && !was_copied_into_play_dirs(name, *mine);
}

bool is_map_file(const std::string& name) {
  return is_map_name(ascii_lower(name));
}

}  // namespace

PlayFiles game_play_files() {
  return {is_save_file, is_players_map, is_save_file};
}

PlayFiles mapmaker_play_files() {
  return {is_save_file, is_players_map, is_map_file};
}

ProductNames drifthaul_names() {
  return {"drifthaul", "Drifthaul", kGameFontFile};
}

}  // namespace dh
