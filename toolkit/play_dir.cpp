#include "toolkit/play_dir.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <system_error>

#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/save_files.h"
#include "toolkit/text.h"

namespace dh {

namespace fs = std::filesystem;

namespace {

// The programs' folder in the system's application data folders, named as Windows programs are.
constexpr const char* kWindowsFolderName = "Drifthaul";

// The names in a directory, in lower case; empty when it cannot be read.
std::set<std::string> lower_case_names(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    names.insert(ascii_lower(entry.path().filename().string()));
  }
  return names;
}

// An absolute directory from a variable, following the XDG rule that relative values are
// ignored.
std::optional<fs::path> absolute_variable(const EnvironmentLookup& env, const char* name) {
  const char* value = env(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  const fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

// A save is the player's, never data: one that a script left in a data directory (the headless
// runner may run in the build's) must not become every new player's save.
bool is_save_file(const fs::path& file) {
  const std::string name = ascii_lower(file.filename().string());
  return name == kSaveFileName || name == kSaveCompanionFile;
}

std::vector<fs::path> sorted_data_files(const fs::path& data_dir) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(data_dir, error)) {
    if (entry.is_regular_file(error) && !is_save_file(entry.path())) files.push_back(entry.path());
  }
  if (error) throw DataError(data_dir.string() + ": cannot be read (" + error.message() + ")");
  std::sort(files.begin(), files.end());
  return files;
}

// Copies to a temporary name first, so an interrupted copy never leaves a short file under the
// real name (which, being the player's from then on, would never be mended).
void copy_new_file(const fs::path& from, const fs::path& to) {
  std::random_device device;
  const fs::path temporary =
      to.parent_path() / ("." + to.filename().string() + ".part" + std::to_string(device()));
  std::error_code error;
  fs::copy_file(from, temporary, error);
  if (!error && !fs::exists(to, error)) fs::rename(temporary, to, error);
  std::error_code ignored;
  fs::remove(temporary, ignored);
  if (error) throw DataError(to.string() + ": cannot be copied in (" + error.message() + ")");
}

bool is_installed_data(const fs::path& dir, const std::vector<fs::path>& data_dirs) {
  return std::any_of(data_dirs.begin(), data_dirs.end(), [&](const fs::path& data) {
    std::error_code error;
    return fs::equivalent(dir, data, error);
  });
}

std::optional<fs::path> first_data_dir(const std::vector<fs::path>& candidates) {
  for (const fs::path& dir : candidates) {
    if (holds_game_data(dir)) return dir;
  }
  return std::nullopt;
}

[[noreturn]] void no_data_found(const PlayDirRequest& request, const fs::path& play_dir) {
  std::string message =
      std::string("The game's data (") + kDataMarkerFile + ") was not found. Places searched:";
  if (!request.chosen) message += "\n  " + request.current.string() + " (the current directory)";
  if (play_dir.empty()) {
    message += "\n  no play directory (neither XDG_DATA_HOME nor HOME is set)";
  } else {
    message += "\n  " + play_dir.string() + " (the play directory)";
  }
  for (const fs::path& dir : request.data_dirs) {
    message += "\n  " + dir.string() + " (installed data)";
  }
  throw DataError(message);
}

}  // namespace

bool holds_game_data(const fs::path& dir) {
  return lower_case_names(dir).count(kDataMarkerFile) != 0;
}

fs::path default_play_dir(const EnvironmentLookup& env, const SystemFolders& folders) {
  if (const auto data_home = absolute_variable(env, "XDG_DATA_HOME")) {
    return *data_home / "drifthaul";
  }
  if (folders.roaming.is_absolute()) return folders.roaming / kWindowsFolderName;
  if (const auto home = absolute_variable(env, "HOME")) {
    return *home / ".local" / "share" / "drifthaul";
  }
  return {};
}

fs::path recordings_dir(const fs::path& play_dir, const SystemFolders& folders) {
  if (folders.roaming.is_absolute() && folders.local.is_absolute() &&
      play_dir.lexically_normal() == (folders.roaming / kWindowsFolderName).lexically_normal()) {
    return folders.local / kWindowsFolderName / "recordings";
  }
  return play_dir / "recordings";
}

std::vector<fs::path> data_dir_candidates(const fs::path& executable) {
  const fs::path bin = executable.parent_path();
  const fs::path share = bin / ".." / "share";
  return {(share / "games" / "drifthaul").lexically_normal(),
          (share / "drifthaul" / "data").lexically_normal(), (bin / "data").lexically_normal()};
}

fs::path running_executable(const char* argv0) {
  fs::path self = own_program_file();
  if (!self.empty()) return self;
  if (argv0 == nullptr) return {};
  std::error_code error;
  return fs::absolute(path_from_text(argv0), error);
}

std::vector<std::string> fill_play_dir(const fs::path& play_dir, const fs::path& data_dir) {
  std::error_code error;
  fs::create_directories(play_dir, error);
  if (error || !fs::is_directory(play_dir)) {
    throw DataError(play_dir.string() + ": the play directory cannot be made (" +
                    (error ? error.message() : "a file has that name") + ")");
  }
  const std::set<std::string> present = lower_case_names(play_dir);
  std::vector<std::string> added;
  for (const fs::path& file : sorted_data_files(data_dir)) {
    const std::string name = file.filename().string();
    if (present.count(ascii_lower(name)) != 0) continue;
    copy_new_file(file, play_dir / name);
    added.push_back(name);
  }
  return added;
}

PlayDirRequest play_dir_request(const char* argv0, const std::optional<fs::path>& chosen) {
  PlayDirRequest request;
  std::error_code error;
  request.current = fs::current_path(error);
  if (chosen) request.chosen = fs::absolute(*chosen, error).lexically_normal();
  request.default_dir = default_play_dir(std::getenv);
  request.data_dirs = data_dir_candidates(running_executable(argv0));
  return request;
}

PlayDirChoice prepare_play_dir(const PlayDirRequest& request) {
  if (!request.chosen && holds_game_data(request.current) &&
      !is_installed_data(request.current, request.data_dirs)) {
    return {request.current, {}};
  }
  const fs::path dir = request.chosen ? *request.chosen : request.default_dir;
  const std::optional<fs::path> data = first_data_dir(request.data_dirs);
  if (!dir.empty() && data) return {dir, fill_play_dir(dir, *data)};
  // Without installed data a play directory filled on an earlier start still serves.
  if (!dir.empty() && holds_game_data(dir)) return {dir, {}};
  no_data_found(request, dir);
}

fs::path enter_play_dir(const PlayDirRequest& request) {
  const PlayDirChoice choice = prepare_play_dir(request);
  std::error_code error;
  fs::current_path(choice.dir, error);
  if (error) throw DataError(choice.dir.string() + ": cannot be entered (" + error.message() + ")");
  if (!choice.added.empty()) {
    std::cerr << "drifthaul: " << choice.added.size() << " data file"
              << (choice.added.size() == 1 ? "" : "s") << " added to " << choice.dir.string()
              << '\n';
  }
  return choice.dir;
}

}  // namespace dh
