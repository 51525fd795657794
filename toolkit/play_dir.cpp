#include "toolkit/play_dir.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <system_error>

#include "toolkit/files.h"
#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"

namespace dh {

namespace fs = std::filesystem;

namespace {

// The names in a directory, in lower case; empty when it cannot be read.
std::set<std::string> lower_case_names(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code error;
  // When the directory cannot be opened, the error overload yields the end iterator, so the loop
  // body never runs and the set stays empty.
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

bool is_installed_data(const fs::path& dir, const std::vector<fs::path>& data_dirs) {
  return std::any_of(data_dirs.begin(), data_dirs.end(), [&](const fs::path& data) {
    std::error_code error;
    // Compares the directories themselves rather than their spelling, so a path through a symbolic
    // link still matches. A candidate that does not exist gives false.
    return fs::equivalent(dir, data, error);
  });
}

std::optional<fs::path> first_data_dir(const std::vector<fs::path>& candidates,
                                       const ProductNames& product) {
  for (const fs::path& dir : candidates) {
    if (holds_data(dir, product)) return dir;
  }
  return std::nullopt;
}

[[noreturn]] void no_data_found(const PlayDirRequest& request, const fs::path& play_dir) {
  std::string message =
      "The game's data (" + request.product.data_marker + ") was not found. Places searched:";
  // A chosen directory rules out the current one, which was then not searched and is not listed.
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

bool holds_data(const fs::path& dir, const ProductNames& product) {
  return lower_case_names(dir).count(ascii_lower(product.data_marker)) != 0;
}

fs::path default_play_dir(const EnvironmentLookup& env, const ProductNames& product,
                          const SystemFolders& folders) {
  if (product.folder.empty()) return {};
  if (const auto data_home = absolute_variable(env, "XDG_DATA_HOME")) {
    return *data_home / product.folder;
  }
  if (folders.roaming.is_absolute()) return folders.roaming / product.windows_folder;
  if (const auto home = absolute_variable(env, "HOME")) {
    return *home / ".local" / "share" / product.folder;
  }
  return {};
}

fs::path recordings_dir(const fs::path& play_dir, const ProductNames& product,
                        const SystemFolders& folders) {
  if (folders.roaming.is_absolute() && folders.local.is_absolute() &&
      play_dir.lexically_normal() ==
          (folders.roaming / product.windows_folder).lexically_normal()) {
    return folders.local / product.windows_folder / "recordings";
  }
  return play_dir / "recordings";
}

std::vector<fs::path> data_dir_candidates(const fs::path& executable, const ProductNames& product) {
  const fs::path bin = executable.parent_path();
  const fs::path share = bin / ".." / "share";
  return {(share / "games" / product.folder).lexically_normal(),
          (share / product.folder / "data").lexically_normal(), (bin / "data").lexically_normal()};
}

fs::path running_executable(const char* argv0) {
  fs::path self = own_program_file();
  if (!self.empty()) return self;
  if (argv0 == nullptr) return {};
  std::error_code error;
  return fs::absolute(path_from_text(argv0), error);
}

InstalledData installed_data_at(const fs::path& data_dir, const PlayFiles& files) {
  return {data_dir, files.players_only, files.players_own};
}

PlayDirRequest play_dir_request(const char* argv0, const std::optional<fs::path>& chosen,
                                const ProductNames& product) {
  PlayDirRequest request;
  request.product = product;
  std::error_code error;
  request.current = fs::current_path(error);
  if (chosen) request.chosen = fs::absolute(*chosen, error).lexically_normal();
  request.default_dir = default_play_dir(std::getenv, product);
  request.data_dirs = data_dir_candidates(running_executable(argv0), product);
  return request;
}

PlayDirChoice prepare_play_dir(const PlayDirRequest& request) {
  if (!request.chosen && holds_data(request.current, request.product) &&
      !is_installed_data(request.current, request.data_dirs)) {
    return {request.current, std::nullopt};
  }
  const fs::path dir = request.chosen ? *request.chosen : request.default_dir;
  const std::optional<fs::path> data = first_data_dir(request.data_dirs, request.product);
  if (!dir.empty() && data) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error || !fs::is_directory(dir)) {
      throw DataError(dir.string() + ": the play directory cannot be made (" +
                      (error ? error.message() : "a file has that name") + ")");
    }
    return {dir, data};
  }
  // Without installed data a play directory that an earlier build filled with it still serves.
  if (!dir.empty() && holds_data(dir, request.product)) return {dir, std::nullopt};
  no_data_found(request, dir);
}

fs::path enter_play_dir(const PlayDirRequest& request) {
  const PlayDirChoice choice = prepare_play_dir(request);
  std::error_code error;
  fs::current_path(choice.dir, error);
  if (error) throw DataError(choice.dir.string() + ": cannot be entered (" + error.message() + ")");
  read_data_from(choice.data_dir ? std::optional(installed_data_at(*choice.data_dir, request.files))
                                 : std::nullopt);
  return choice.dir;
}

}  // namespace dh
