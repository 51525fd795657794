// The headless runner's script language: one command a line, "#" starts a comment.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dh {

enum class ScriptOp {
  click_at,       // click X Y
  click_label,    // click "TEXT"
  press,          // press X Y
  release,        // release
  right_press,    // rpress X Y
  right_release,  // rrelease
  move,           // move X Y
  key,            // key NAME (text holds the key as read_key returns it)
  type,           // type "TEXT"
  idle,           // idle N
  wait_label,     // wait "TEXT"
  shot,           // shot FILE
  state,          // state FILE
  final_shot,     // final FILE
  wait_shot,      // waitshot FILE: the screen as the next timed wait begins
  wait_key,       // waitkey NAME [MS]: the key MS milliseconds into the next timed wait
  wait_full,      // waitfull: the next timed wait runs its whole length
  end_state,      // endstate FINGERPRINT: the state the recorded session ended with
  clock,          // clock HH:MM:SS.ss (count holds the time of day in hundredths)
  keys_mode,      // keys at-poll | keys when-read (count 1 for at-poll)
  data,           // data "NAME" FINGERPRINT|none
  sounds,         // sounds FILE: from here on each sound started is logged to FILE
  recording,      // recording game|mapmaker VERSION: a recording's first line
  start_file,     // start "NAME" FINGERPRINT|none: a player's file as the session started
  end,            // end
};

// How a line's arguments are read.
enum class LineArguments {
  none,         // release, end, waitfull
  point,        // X Y
  label,        // "TEXT" (click's second form)
  text,         // "TEXT"
  key,          // NAME
  wait_key,     // NAME [MS]
  count,        // N
  file,         // FILE
  clock,        // HH:MM:SS.ss
  keys_mode,    // at-poll|when-read
  data,         // "NAME" FINGERPRINT|none
  fingerprint,  // FINGERPRINT
  header,       // game|mapmaker VERSION
};

// One kind of line of the runner's language. This table is the language: the parser, the
// recorder, the replay's accepted set, the usage text and the manual page all read it.
struct LineKind {
  const char* name;         // the command word
  ScriptOp op;              //
  LineArguments arguments;  //
  const char* synopsis;     // the arguments as the usage shows them, "" for none
  const char* help;         // what the line does
  bool in_recording;        // a recording may hold it (it writes no file and reads no label)
};

// Every kind in the order the documentation lists them; a name may have two rows (click),
// told apart by a quoted text.
std::span<const LineKind> line_kinds();
const LineKind& line_kind(ScriptOp op);
// "click X Y", "release": the line as the usage writes it.
std::string line_synopsis(const LineKind& kind);

struct ScriptLine {
  ScriptOp op = ScriptOp::end;
  int line_number = 0;  // in the script file, from 1
  std::string source;   // the line as written, for messages
  int x = 0, y = 0;     // click_at, press, move: the point the hit test sees (mx, my)
  long long count = 0;  // idle; wait_key: milliseconds into the wait
  std::string text;     // label, key, typed text, file name or recording program
  // data, start: the file's fingerprint when recorded, empty for none; recording: the version
  std::string fingerprint;
};

// A bad line (or, as ScriptRunError, one that cannot be carried out); the message names its
// line number.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what),
        line_(line),
        reason_(what) {}
  int line() const { return line_; }
  const std::string& reason() const { return reason_; }  // the message without the line

 private:
  int line_;
  std::string reason_;
};

// Quoted texts run to the next double quote; inside them \" is a quote and \\ a backslash.
// Points lie on the screen as the hit test sees it: x from -1 to 319, y from -1 to 200 (the
// window reports the pointer one column right and two rows down of the pixel under its tip).
inline constexpr int kLargestX = 319;
inline constexpr int kLargestY = 200;
// The longest line a script may have, in bytes: a longer one is refused as it is read.
inline constexpr std::size_t kLongestScriptLine = 4096;

// What a recording is checked against as it is read. A script is a recording when its first
// command is a recording header (for recordings made before the header: clock), or always
// when `only_recordings` is set (a file to watch with --replay). A recording may hold only the
// lines the table allows there; a header must name `program` and `version` (when not empty).
struct RecordingCheck {
  std::string program;
  std::string version;
  bool only_recordings = false;
};

// Lines one at a time, in order; nullopt after the last.
class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  virtual std::optional<ScriptLine> next() = 0;  // ScriptError on a bad line
  // The number of a recording's last line when it was cut short (it has no line end, so it is
  // not carried out), or 0; known once next() has returned nullopt.
  virtual int cut_line() const { return 0; }
};

// A script given whole, handed out a line at a time.
class ScriptLines : public ScriptSource {
 public:
  explicit ScriptLines(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  std::optional<ScriptLine> next() override {
    if (next_ == lines_.size()) return std::nullopt;
    return std::move(lines_[next_++]);
  }

 private:
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
};

// Reads a script from a stream as it goes, so a recording of any length takes little memory.
// A UTF-8 byte-order mark at the very start is skipped.
class ScriptReader : public ScriptSource {
 public:
  ScriptReader(std::unique_ptr<std::istream> input, RecordingCheck check);
  std::optional<ScriptLine> next() override;
  int cut_line() const override { return cut_line_; }
  bool is_recording() const { return recording_; }

 private:
  // One line without its end; false at the end of the input. ScriptError when too long.
  bool read_line(std::string& line, bool& ended);
  void check(const ScriptLine& line);

  std::unique_ptr<std::istream> input_;
  RecordingCheck check_;
  int line_number_ = 0;
  int cut_line_ = 0;
  bool first_ = true;  // no command read yet
  bool recording_ = false;
  bool polled_ = false;  // a line that lets a poll pass has been read
};

std::vector<ScriptLine> parse_script(const std::string& text);  // ScriptError on a bad line
// The key (as read_key returns it) as key and waitkey lines name it: "esc", "a", "\"#\"".
std::string key_argument(const std::string& key);

// A script file read as it goes; std::runtime_error when it cannot be opened.
std::unique_ptr<ScriptReader> open_script(const std::string& file_name,
                                          const RecordingCheck& check = {});
// The whole script at once: std::runtime_error when the file cannot be read, ScriptError on a
// bad line.
std::vector<ScriptLine> load_script(const std::string& file_name, const RecordingCheck& check = {});

// What reading a whole script found, without keeping its lines.
struct ScriptSummary {
  bool recording = false;
  int cut_line = 0;          // see ScriptSource::cut_line
  int first_state_line = 0;  // the number of its first state line, or 0
};
// Reads the file through, refusing it (ScriptError) for its first bad line before anything runs.
ScriptSummary check_script_file(const std::string& file_name, const RecordingCheck& check);
// " (the recording is cut short: it stops after line N)" for a cut line N + 1, else "".
std::string cut_note(int cut_line);

// "the game (drifthaul)", "the map maker (drifthaul-mapmaker)".
std::string program_title(const std::string& program);

}  // namespace dh
