#include "toolkit/session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>
#include <system_error>
#include <utility>

#include "toolkit/files.h"
#include "toolkit/headless/script.h"
#include "toolkit/native_files.h"
#include "toolkit/recorder.h"
#include "toolkit/replay.h"
#include "toolkit/text.h"
#include "toolkit/version.h"

namespace fs = std::filesystem;

namespace dh {

namespace {

// Only the text after the last dot counts, in any letter case: "CAVE.MAP" is a data file,
// "cave.map.bak" is not.
bool is_data_name(const std::string& name) {
  const std::string low = ascii_lower(name);
  if (low == "dhdata.txt") return true;
  const std::size_t dot = low.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = low.substr(dot + 1);
  return extension == "map" || extension == "img" || extension == "fnt" || extension == "bin";
}

// The first of the paths in the recordings folder of play_dir, or of the folders on the way to
// them from the folder that holds it, that is a symbolic link: what the programs write there
// would land wherever the link leads.
std::optional<fs::path> link_on_the_way(const fs::path& play_dir, const ProductNames& product,
                                        const std::vector<fs::path>& paths) {
  const fs::path base = recordings_dir(play_dir, product).parent_path();
  std::error_code error;
  for (const fs::path& path : paths) {
    fs::path reached = base;
    for (const fs::path& part : path.lexically_relative(base)) {
      reached /= part;
      if (fs::is_symlink(reached, error)) return reached;
    }
  }
  return std::nullopt;
}

std::string link_refusal(const fs::path& link) {
  return path_text(link) + " is a link, and the programs write nothing through a link";
}

// A recording that cannot be written never stops the program: it says so and plays on.
std::unique_ptr<RecordingFile> open_recording(const fs::path& path, long long max_bytes) {
  auto file = std::make_unique<RecordingFile>(path, max_bytes);
  if (!file->is_open()) {
    std::cerr << "cannot write the recording " << path.string() << "; this session is not recorded"
              << std::endl;
  }
  return file;
}

// The previous last session is kept; the one before it goes. Without a play directory there
// is nowhere the last session belongs: it is not kept.
std::unique_ptr<RecordingFile> open_last_session(const std::optional<fs::path>& play_dir,
                                                 const ProductNames& product,
                                                 const std::string& program) {
  if (!play_dir) return nullptr;
  std::error_code error;
  const fs::path last = last_session_file(*play_dir, product, program);
  const fs::path previous = previous_session_file(*play_dir, product, program);
  const fs::path fresh = last.string() + "-new";
  if (const auto link = link_on_the_way(*play_dir, product, {last, previous, fresh})) {
    std::cerr << link_refusal(*link) << "; this session is not recorded" << std::endl;
    return nullptr;
  }
  fs::create_directories(recordings_dir(*play_dir, product), error);
  // The pair turns only once the new file is there: a start that cannot make it (a full disk)
  // keeps both sessions as they were.
  const auto not_recorded = [&](const std::string& why) -> std::unique_ptr<RecordingFile> {
    std::cerr << "cannot write the recording " << path_text(last) << " (" << why
              << "); this session is not recorded" << std::endl;
    fs::remove(fresh, error);
    return nullptr;
  };
  std::FILE* made = open_file(fresh, "wb");
  if (made == nullptr || std::fclose(made) != 0) return not_recorded(std::strerror(errno));
  if (fs::exists(last, error)) {
    fs::rename(last, previous, error);
    if (error) return not_recorded(error.message());
  }
  fs::rename(fresh, last, error);
  if (error) return not_recorded(error.message());
  return open_recording(last, kLastSessionMaxBytes);
}

// A file that is no recording of this program is named in what the player reads, before
// anything runs; then it is read as the replay goes.
std::unique_ptr<ScriptReader> open_recording_to_watch(const fs::path& file,
                                                      const std::string& program) {
  const RecordingCheck check{program, program_version(), true};
  try {
    const ScriptSummary summary = check_script_file(path_text(file), check);
    if (summary.cut_line != 0) {
      std::cerr << file.string() << ": the recording is cut short: its line " << summary.cut_line
                << " has no end; it replays up to line " << summary.cut_line - 1 << std::endl;
    }
    return open_script(path_text(file), check);
  } catch (const ScriptError& error) {
    throw DataError(file.string() + " is not a recording that can be replayed (" + error.what() +
                    ")");
  }
}

}  // namespace

PlayDirRequest session_play_dir(const PlayDirRequest& request, bool replaying) {
  if (!replaying) return request;
  const fs::path play = prepare_play_dir(request).dir;
  const fs::path scratch = recordings_dir(play, request.product) / "replay";
  // The replay empties and refills its folder: never one that a link puts elsewhere.
  if (const auto link = link_on_the_way(play, request.product, {scratch}))
    throw DataError(link_refusal(*link));
  std::error_code error;
  fs::create_directories(scratch, error);
  if (error) throw DataError(scratch.string() + ": cannot be made (" + error.message() + ")");
  for (const auto& entry : fs::directory_iterator(scratch, error)) {
    // A link in it goes too (as a link), so that no copy below is written through one.
    if (!entry.is_directory(error) || entry.is_symlink(error)) fs::remove(entry.path(), error);
  }
  for (const auto& entry : fs::directory_iterator(play, error)) {
    if (!entry.is_regular_file(error)) continue;
    fs::copy_file(entry.path(), scratch / entry.path().filename(),
                  fs::copy_options::overwrite_existing, error);
    if (error) throw DataError(scratch.string() + ": cannot copy " + entry.path().string());
  }
  PlayDirRequest scratch_request = request;
  scratch_request.chosen = scratch;
  return scratch_request;
}

fs::path last_session_file(const fs::path& play_dir, const ProductNames& product,
                           const std::string& program) {
  return recordings_dir(play_dir, product) / ("last-" + program + ".script");
}

fs::path previous_session_file(const fs::path& play_dir, const ProductNames& product,
                               const std::string& program) {
  return recordings_dir(play_dir, product) / ("last-" + program + "-previous.script");
}

std::vector<std::string> session_data_files(const std::vector<std::string>& player_files) {
  std::set<std::string> names;  // lower case: one line per file whatever its letter case
  std::error_code error;
  std::vector<fs::path> read_from = {"."};
  if (const auto installed = installed_data_dir()) read_from.push_back(*installed);
  for (const fs::path& dir : read_from) {
    for (const auto& entry : fs::directory_iterator(dir, error)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file(error) && is_data_name(name)) names.insert(ascii_lower(name));
    }
  }
  for (const std::string& name : player_files) names.erase(ascii_lower(name));
  return {names.begin(), names.end()};
}

std::unique_ptr<Backend> session_backend(Backend& shown, const SessionOptions& options,
                                         std::function<void(const MouseReading&)> show_pointer) {
  if (options.replay_file) {
    return std::make_unique<ReplayBackend>(
        shown, open_recording_to_watch(*options.replay_file, options.program),
        std::move(show_pointer), options.state_text);
  }
  const SessionOptions chosen = options;
  return std::make_unique<SessionRecorder>(shown, [chosen] {
    RecordingStart start;
    start.file = chosen.record_file
                     ? open_recording(*chosen.record_file, RecordingFile::kUnbounded)
                     : open_last_session(chosen.play_dir ? chosen.play_dir() : std::nullopt,
                                         chosen.product, chosen.program);
    start.header = {chosen.program, session_data_files(chosen.player_files), chosen.state_text,
                    chosen.player_files};
    start.tell_player = chosen.tell_player;
    return start;
  });
}

}  // namespace dh
