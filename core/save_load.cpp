#include "core/save_load.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/layout.h"
#include "core/save_companion.h"
#include "core/sector.h"
#include "core/state_fields.h"
#include "core/status_panel.h"
#include "toolkit/buttons.h"
#include "toolkit/files.h"
#include "toolkit/platform.h"

namespace dh {

namespace {

const std::string kSaveFile = kSaveFileName;

// Texts in the save are names, codes and a status word. Longer ones, or ones with control
// characters, come from a damaged or foreign file, and later screens have no room for them.
constexpr std::size_t kMaxSavedText = 40;

// Every saved field, line by line, in file order (core/state_fields.h). The writer and the
// reader both go through this one list, so they cannot disagree on an item.
template <class Io>
void transfer_saved_fields(Io& io, GameState& state) {
  int line = 1;
  for (const StateField* field : save_file_fields()) {
    for (; line < field->save_line; ++line) io.end_line();
    if (field->number != nullptr) {
      io.number(number_of(state, *field));
    } else {
      io.text(text_of(state, *field));
    }
  }
  io.end_line();
}

bool is_control(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

// The record form has no escape for a double quote, so one inside a text is written as an
// apostrophe; control characters become blanks and an overlong text is cut, so that whatever
// is written loads back exactly as written.
std::string saveable_text(std::string_view text) {
  std::string out(text.substr(0, kMaxSavedText));
  for (char& c : out) {
    if (c == '"') c = '\'';
    if (is_control(c)) c = ' ';
  }
  return out;
}

class SaveWriter {
 public:
  SaveWriter() : writer_(kSaveFile) {}
  void number(std::int16_t& value) { writer_.number(value); }
  void text(std::string& value) { writer_.text(saveable_text(value)); }
  void end_line() { writer_.end_record(); }
  void commit() { writer_.commit(); }
  const std::string& content() const { return writer_.content(); }

 private:
  RecordWriter writer_;
};

// Reads the save strictly: every item on its own line, no item missing or left over, texts
// within bounds. Any fault is a DataError.
class SaveReader {
 public:
  explicit SaveReader(const std::string& file) : reader_(file) {}
  void number(std::int16_t& value) {
    value = reader_.read_number_item();
    check_line();
  }
  void text(std::string& value) {
    value = reader_.read_text_item();
    check_line();
    if (value.size() > kMaxSavedText) reader_.fail("a text is too long");
    for (const char c : value) {
      if (is_control(c)) reader_.fail("a text holds a control character");
    }
  }
  void end_line() {
    if (!reader_.at_end() && !reader_.read_line().empty()) reader_.fail("too many items");
    ++line_;
  }
  [[noreturn]] void fail(const std::string& what) const { reader_.fail(what); }

 private:
  void check_line() const {
    if (reader_.line_number() != line_) reader_.fail("an item is missing");
  }

  RecordReader reader_;
  int line_ = 1;
};

GameState read_save_file(const std::string& file) {
  GameState loaded = game;
  SaveReader reader(file);
  transfer_saved_fields(reader, loaded);
  // A sector's name in another letter case is the same sector, written as the game writes it.
  const std::optional<Sector> sector = Sector::from_file_name(loaded.map_file);
  if (!sector) reader.fail("the sector file name is not one of the grid's");
  loaded.map_file = sector->file_name();
  const auto on_grid = [](std::int16_t v) { return v >= 1 && v <= 10; };
  if (!on_grid(loaded.xcor) || !on_grid(loaded.ycor)) reader.fail("the position is off the grid");
  // A save from before the bounds (or made by hand) may hold a scan too fast to play.
  loaded.scan_delay = bounded_scan_delay(loaded.scan_delay);
  return loaded;
}

void show_load_failure(const std::string& text) {
  draw_button({.x = 89, .y = 135, .width = 148, .label = text, .style = 4});
  wait_seconds(1);
}

}  // namespace

void check_save_file(const std::string& file) {
  read_save_file(file);
}

namespace {

// The save's bytes for a state, as save_game writes them.
std::string saved_text(GameState state) {
  SaveWriter writer;
  transfer_saved_fields(writer, state);
  return writer.content();
}

}  // namespace

bool has_unsaved_progress(const GameState& state) {
  const std::string now = saved_text(state);
  GameState fresh = state;
  set_new_game_values(fresh);
  if (now == saved_text(fresh)) return false;
  if (!find_file(kSaveFile)) return true;
  try {
    const std::vector<std::uint8_t> bytes = read_file_bytes(kSaveFile, kSaveBytesLimit);
    return now != std::string(bytes.begin(), bytes.end());
  } catch (const DataError&) {
    return true;
  }
}

// The companion first, holding a part for the new save and one for the save on disk; then the
// save. A kill or a failure at any step leaves a save whose part the companion on disk holds: the
// old save with its research, or the new one with the research just paid for.
void save_game() {
  bool saved = false;
  try {
    GameState fields = game;
    SaveWriter writer;
    transfer_saved_fields(writer, fields);
    write_save_companion(game, writer.content());
    writer.commit();
    saved = true;
  } catch (const std::exception&) {
    // Each writer leaves the previous file in place; the message below says what happened.
  }
  if (saved) {
    show_message("game saved", 4, 14);
  } else {
    show_message("game not saved: write failed", 4, 15);
  }
  show_status_or_end_game();
}

bool load_game() {
  if (!find_file(kSaveFile)) {
    show_load_failure("no saved game");
    return false;
  }
  GameState loaded;
  try {
    loaded = read_save_file(kSaveFile);
    const std::vector<std::uint8_t> bytes = read_file_bytes(kSaveFile, kSaveBytesLimit);
    apply_save_companion(
        loaded, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const DataError&) {
    show_load_failure("save file damaged");
    return false;
  }
  loaded.panel_drawn = 0;
  game = loaded;
  draw_button({.x = 130, .y = 120, .width = 60, .label = "load game", .style = 1});
  game.trail_count = 0;
  wait_seconds(1);
  return true;
}

}  // namespace dh
