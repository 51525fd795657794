#include "toolkit/headless/script.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

#include "toolkit/fingerprint.h"
#include "toolkit/headless/output_file.h"
#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"
#include "toolkit/virtual_clock.h"

namespace dh {

namespace {

using A = LineArguments;
constexpr LineKind kLineKinds[] = {
    {"click", ScriptOp::click_at, A::point, "X Y",
     "left button down at (X, Y) on the next mouse read, up again on the read after it", false},
    {"click", ScriptOp::click_label, A::label, "\"TEXT\"",
     "the same at the middle of the first registered click region labelled TEXT; idles until "
     "one is registered",
     false},
    {"press", ScriptOp::press, A::point, "X Y", "move to (X, Y) and hold the left button", true},
    {"release", ScriptOp::release, A::none, "", "let the left button go", true},
    {"rpress", ScriptOp::right_press, A::point, "X Y",
     "move to (X, Y) and hold the right button, at once like move (idle 1 before rrelease lets "
     "the program read it)",
     true},
    {"rrelease", ScriptOp::right_release, A::none, "", "let the right button go, at once", true},
    {"move", ScriptOp::move, A::point, "X Y", "move the pointer, buttons unchanged", true},
    {"key", ScriptOp::key, A::key, "NAME",
     "queue one key: a printable character (\"#\" in quotes), or esc, enter, space, backspace, "
     "up, down, left, right, tab, shift+tab (tab shows the highlight that walks a mouse "
     "screen's buttons)",
     true},
    {"type", ScriptOp::type, A::text, "\"TEXT\"", "queue each character of TEXT", false},
    {"idle", ScriptOp::idle, A::count, "N", "let N polls pass with no new input", true},
    {"wait", ScriptOp::wait_label, A::text, "\"TEXT\"",
     "idle until a region labelled TEXT is registered", false},
    {"shot", ScriptOp::shot, A::file, "FILE", "write the screen as a 320\u00d7200 PNG", false},
    {"state", ScriptOp::state, A::file, "FILE",
     "write every field of the game's state as name=value lines (the game only: the map maker "
     "has no state, and the line is a script error there)",
     false},
    {"final", ScriptOp::final_shot, A::file, "FILE",
     "when the run ends, however it ends, write the screen as it was then", false},
    {"sounds", ScriptOp::sounds, A::file, "FILE",
     "from here on (before the first line that lets a poll pass: from the start) write each "
     "sound the program starts as a line of FILE: the poll, the event and its sound, or tune and "
     "the tune that begins",
     false},
    {"waitshot", ScriptOp::wait_shot, A::file, "FILE",
     "write the screen as the program's next timed wait begins", false},
    {"waitkey", ScriptOp::wait_key, A::wait_key, "NAME [MS]",
     "press the key MS milliseconds (0 by default) into the next timed wait, which ends it there "
     "as a player's key does and takes the key with it (the map maker's messages leave it queued "
     "for its key loop)",
     true},
    {"waitfull", ScriptOp::wait_full, A::none, "",
     "the next timed wait runs its whole length (a recording writes it where a wait came between "
     "the last poll and one that a key cut short)",
     true},
    {"clock", ScriptOp::clock, A::clock, "HH:MM:SS.ss",
     "the time of day at the start of the run (12:00:00.00 without it); it comes before the "
     "first line that lets a poll pass",
     true},
    {"keys", ScriptOp::keys_mode, A::keys_mode, "at-poll|when-read",
     "at-poll: from here on key and type put their keys in at the poll they are reached and the "
     "script goes on at once, whether or not the program reads them then; when-read, the "
     "default, waits for the read",
     true},
    {"data", ScriptOp::data, A::data, "\"NAME\" FINGERPRINT|none",
     "warns when the file NAME of the working directory is not the one the recording was made "
     "with (FINGERPRINT none: it was not there); the run goes on",
     true},
    {"recording", ScriptOp::recording, A::header, "game|mapmaker VERSION",
     "a recording's first line: the program and the version that made it; another program or "
     "version refuses to replay it before anything runs",
     true},
    {"start", ScriptOp::start_file, A::data, "\"NAME\" FINGERPRINT|none",
     "the player's file NAME (the save, its companion) as the recorded session started with it; "
     "a replay that finds another refuses to start (a watched replay, which plays in a copy, "
     "leaves out a file the session started without)",
     true},
    {"endstate", ScriptOp::end_state, A::fingerprint, "FINGERPRINT",
     "when every line has been carried out, compares the game's state (as state writes it) with "
     "the one the recorded session ended with, and says on the last line whether it matches",
     true},
    {"end", ScriptOp::end, A::none, "", "stop here: the lines after it are not carried out", false},
};

// "click X Y | click \"TEXT\"": every form of the command, for its usage message.
std::string usage_of(const std::string& name) {
  std::string usage;
  for (const LineKind& kind : kLineKinds) {
    if (name != kind.name) continue;
    if (!usage.empty()) usage += " | ";
    usage += line_synopsis(kind);
  }
  return usage;
}

// The quoted flag has to survive splitting because it changes the meaning: key up is the arrow
// key, while key "up" is refused as more than one character.
struct Token {
  std::string text;
  bool quoted = false;
};

// Carriage returns count as blanks because the file is read in binary, so lines ending in CR LF
// parse like those ending in LF.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// One quoted text starting after its opening quote; pos ends after the closing quote.
std::string read_quoted(const std::string& line, std::size_t& pos, int line_number) {
  std::string text;
  while (pos < line.size()) {
    const char c = line[pos++];
    if (c == '"') return text;
    if (c == '\\' && pos < line.size() && (line[pos] == '"' || line[pos] == '\\')) {
      text += line[pos++];
    } else {
      text += c;
    }
  }
  // The text handed in is a single line, so a quoted text cannot run on into the next.
  throw ScriptError(line_number, "unterminated quote");
}

// Splits a line into words and quoted texts; "#" outside quotes ends it. end_of_source is
// where the command ends (before its comment and trailing blanks).
std::vector<Token> tokenize(const std::string& line, int line_number, std::size_t& end_of_source) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  // Stays 0 when the line has no token; parse_script skips such a line before using it.
  end_of_source = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (is_blank(c)) {
      ++pos;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      ++pos;
      tokens.push_back({read_quoted(line, pos, line_number), true});
      end_of_source = pos;
    } else {
      const std::size_t start = pos;
      // A word also ends at "#" or a quote with no blank between: shot a#b.png names the file "a",
      // and only quotes keep the whole name.
      while (pos < line.size() && !is_blank(line[pos]) && line[pos] != '#' && line[pos] != '"') {
        ++pos;
      }
      tokens.push_back({line.substr(start, pos - start), false});
      end_of_source = pos;
    }
  }
  return tokens;
}

class LineParser {
 public:
  // Keeps a reference to the line, which must outlive the parser and already have its line_number,
  // since fail() reports it.
  LineParser(std::vector<Token> tokens, ScriptLine& line)
      : tokens_(std::move(tokens)), line_(line) {}

  void parse();

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(line_.line_number, what);
  }
  void expect_arguments(std::size_t n, const char* usage) const {
    if (tokens_.size() != n + 1) fail(std::string("usage: ") + usage);
  }
  long long number(std::size_t i, long long low, long long high, const char* what) const;
  void point(const char* usage);
  const std::string& quoted_text(const char* usage) const;
  void file_name(const char* usage);
  void wait_key(const char* usage);
  void key_name(const char* usage);
  void clock(const char* usage);
  void keys_mode(const char* usage);
  void data(const char* usage);
  void end_state(const char* usage);
  void header(const char* usage);
  const LineKind* find_kind(const std::string& name) const;

  std::vector<Token> tokens_;
  ScriptLine& line_;
};

// The whole token must be the number: from_chars takes no plus sign, "12x" leaves end short of
// last, and a value too big for long long sets error. Both bounds are allowed values. Token i must
// exist, so callers check the argument count first.
long long LineParser::number(std::size_t i, long long low, long long high, const char* what) const {
  const Token& token = tokens_[i];
  long long value = 0;
  const char* first = token.text.data();
  const char* last = first + token.text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (token.quoted || error != std::errc{} || end != last || value < low || value > high) {
    fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
         std::to_string(high) + ", not \"" + token.text + "\"");
  }
  return value;
}

void LineParser::point(const char* usage) {
  expect_arguments(2, usage);
  line_.x = static_cast<int>(number(1, -1, kLargestX, "X"));
  line_.y = static_cast<int>(number(2, -1, kLargestY, "Y"));
}

// The reference points into tokens_, so callers copy the text while the parser is alive.
const std::string& LineParser::quoted_text(const char* usage) const {
  expect_arguments(1, usage);
  if (!tokens_[1].quoted) fail(std::string("usage: ") + usage + " (the text in double quotes)");
  return tokens_[1].text;
}

// Output files lie in the runner's output directory: a name there, never a path.
void LineParser::file_name(const char* usage) {
  expect_arguments(1, usage);
  if (tokens_[1].text.empty()) fail("empty file name");
  if (!is_plain_file_name(tokens_[1].text)) {
    fail("a file the script writes is a plain name in the output directory, not \"" +
         tokens_[1].text + "\"");
  }
  line_.text = tokens_[1].text;
}

const std::string kSpace(" ");
// The first name of a key is the one recordings write.
const std::array<std::pair<const char*, const std::string*>, 11> kKeyNames = {{
    {"esc", &kKeyEscape},
    {"enter", &kKeyEnter},
    {"space", &kSpace},
    {"backspace", &kKeyBackspace},
    {"up", &kKeyUp},
    {"down", &kKeyDown},
    {"left", &kKeyLeft},
    {"right", &kKeyRight},
    {"escape", &kKeyEscape},
    {"tab", &kKeyTab},
    {"shift+tab", &kKeyBackTab},
}};

// Key names ignore case but single characters keep theirs: ESC is the escape key, while A and a
// are different keys.
void LineParser::key_name(const char* usage) {
  const Token& token = tokens_[1];
  if (token.quoted) {
    // The size is in bytes, so a character that takes several bytes in UTF-8 is refused.
    if (token.text.size() != 1)
      fail(std::string("a quoted key must be one character (") + usage + ")");
    line_.text = token.text;
    return;
  }
  const auto& kNames = kKeyNames;
  const std::string name = ascii_lower(token.text);
  for (const auto& [key_name, key] : kNames) {
    if (name == key_name) {
      line_.text = *key;
      return;
    }
  }
  // Bare tokens are never empty, so the first character exists. 33 to 126 is printable ASCII
  // without the space, which is written as space or " ".
  const unsigned char c = static_cast<unsigned char>(token.text[0]);
  if (token.text.size() != 1 || c < 33 || c > 126) fail("unknown key \"" + token.text + "\"");
  line_.text = token.text;
}

// waitkey NAME [MS]: MS from 0 (the key is there as the wait begins) upwards.
void LineParser::wait_key(const char* usage) {
  if (tokens_.size() != 2 && tokens_.size() != 3) fail(std::string("usage: ") + usage);
  key_name(usage);
  if (tokens_.size() == 3) line_.count = number(2, 0, 1'000'000'000LL, "MS");
}

void LineParser::clock(const char* usage) {
  expect_arguments(1, usage);
  const std::optional<long long> hundredths = parse_time_of_day(tokens_[1].text);
  if (tokens_[1].quoted || !hundredths) {
    fail(std::string("usage: ") + usage + " (a time of day such as 09:30:00.00), not \"" +
         tokens_[1].text + "\"");
  }
  line_.count = *hundredths;
}

void LineParser::keys_mode(const char* usage) {
  expect_arguments(1, usage);
  const std::string& mode = tokens_[1].text;
  if (tokens_[1].quoted || (mode != "at-poll" && mode != "when-read")) {
    fail(std::string("usage: ") + usage);
  }
  line_.count = mode == "at-poll" ? 1 : 0;
}

// A data file is named as the program opens it: a plain name in the working directory.
void LineParser::data(const char* usage) {
  expect_arguments(2, usage);
  const Token& name = tokens_[1];
  const Token& fingerprint = tokens_[2];
  if (!name.quoted || name.text.empty()) fail(std::string("usage: ") + usage);
  if (!is_plain_file_name(name.text)) {
    fail("a data file is a plain name in the working directory, not \"" + name.text + "\"");
  }
  if (fingerprint.quoted || (fingerprint.text != "none" && !is_fingerprint(fingerprint.text))) {
    fail("a fingerprint is 16 hex digits or none, not \"" + fingerprint.text + "\"");
  }
  line_.text = name.text;
  if (fingerprint.text != "none") line_.fingerprint = fingerprint.text;
}

void LineParser::header(const char* usage) {
  expect_arguments(2, usage);
  const std::string& program = tokens_[1].text;
  if (tokens_[1].quoted || (program != "game" && program != "mapmaker") || tokens_[2].quoted) {
    fail(std::string("usage: ") + usage);
  }
  line_.text = program;
  line_.fingerprint = tokens_[2].text;
}

void LineParser::end_state(const char* usage) {
  expect_arguments(1, usage);
  if (tokens_[1].quoted || !is_fingerprint(tokens_[1].text)) {
    fail("a fingerprint is 16 hex digits, not \"" + tokens_[1].text + "\"");
  }
  line_.fingerprint = tokens_[1].text;
}

void LineParser::parse() {
  const Token& command = tokens_[0];
  if (command.quoted) fail("a line must start with a command");
  const LineKind* kind = find_kind(command.text);
  if (kind == nullptr) fail("unknown command \"" + command.text + "\"");
  line_.op = kind->op;
  const std::string usage = usage_of(command.text);
  switch (kind->arguments) {
    case LineArguments::none:
      expect_arguments(0, usage.c_str());
      break;
    case LineArguments::point:
      point(usage.c_str());
      break;
    case LineArguments::label:
    case LineArguments::text:
      line_.text = quoted_text(usage.c_str());
      break;
    case LineArguments::key:
      expect_arguments(1, usage.c_str());
      key_name(usage.c_str());
      break;
    case LineArguments::wait_key:
      wait_key(usage.c_str());
      break;
    case LineArguments::count:
      expect_arguments(1, usage.c_str());
      line_.count = number(1, 0, 1'000'000'000'000'000LL, "N");
      break;
    case LineArguments::file:
      file_name(usage.c_str());
      break;
    case LineArguments::clock:
      clock(usage.c_str());
      break;
    case LineArguments::keys_mode:
      keys_mode(usage.c_str());
      break;
    case LineArguments::data:
      data(usage.c_str());
      break;
    case LineArguments::fingerprint:
      end_state(usage.c_str());
      break;
    case LineArguments::header:
      header(usage.c_str());
      break;
  }
}

// Of two rows with one name, the one that takes a quoted text is chosen by a quoted text.
const LineKind* LineParser::find_kind(const std::string& name) const {
  const LineKind* found = nullptr;
  for (const LineKind& kind : line_kinds()) {
    if (name != kind.name) continue;
    const bool labelled = tokens_.size() == 2 && tokens_[1].quoted;
    if (kind.arguments == LineArguments::label && !labelled) continue;
    if (found == nullptr || kind.arguments == LineArguments::label) found = &kind;
  }
  return found;
}

// Lines that let no poll pass: a clock or a recording's header before them holds from the start.
bool lets_no_poll(ScriptOp op) {
  return op == ScriptOp::clock || op == ScriptOp::keys_mode || op == ScriptOp::data ||
         op == ScriptOp::end_state || op == ScriptOp::recording || op == ScriptOp::start_file ||
         op == ScriptOp::move || op == ScriptOp::right_press || op == ScriptOp::right_release ||
         op == ScriptOp::shot || op == ScriptOp::state || op == ScriptOp::final_shot ||
         op == ScriptOp::sounds;
}

}  // namespace

std::span<const LineKind> line_kinds() {
  return kLineKinds;
}

const LineKind& line_kind(ScriptOp op) {
  for (const LineKind& kind : kLineKinds) {
    if (kind.op == op) return kind;
  }
  throw std::logic_error("a script operation without a line kind");
}

std::string line_synopsis(const LineKind& kind) {
  return *kind.synopsis == '\0' ? std::string(kind.name)
                                : std::string(kind.name) + " " + kind.synopsis;
}

ScriptReader::ScriptReader(std::unique_ptr<std::istream> input, RecordingCheck check)
    : input_(std::move(input)), check_(std::move(check)) {}

bool ScriptReader::read_line(std::string& line, bool& ended) {
  line.clear();
  ended = false;
  std::streambuf& buffer = *input_->rdbuf();
  for (;;) {
    const int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      if (line.empty()) return false;
      break;
    }
    if (c == '\n') {
      ended = true;
      break;
    }
    if (line.size() == kLongestScriptLine) {
      throw ScriptError(line_number_,
                        "the line is longer than " + std::to_string(kLongestScriptLine) + " bytes");
    }
    line += static_cast<char>(c);
  }
  // Editors that save UTF-8 may put a byte-order mark first; it is no part of the first line.
  const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (line_number_ == 1 && std::string_view(line).substr(0, 3) == kByteOrderMark) line.erase(0, 3);
  return true;
}

std::optional<ScriptLine> ScriptReader::next() {
  std::string line;
  bool ended = false;
  for (;;) {
    ++line_number_;
    if (!read_line(line, ended)) return std::nullopt;
    std::size_t end_of_source = 0;
    std::vector<Token> tokens;
    try {
      tokens = tokenize(line, line_number_, end_of_source);
    } catch (const ScriptError&) {
      if (!ended && recording_) break;  // cut inside a quote
      throw;
    }
    if (tokens.empty()) continue;
    // A recording is written a whole line at a time: a last line with no end was cut short.
    if (!ended && recording_) break;
    ScriptLine parsed;
    parsed.line_number = line_number_;
    const std::size_t start = line.find_first_not_of(" \t");
    parsed.source = line.substr(start, end_of_source - start);
    LineParser(std::move(tokens), parsed).parse();
    check(parsed);
    return parsed;
  }
  cut_line_ = line_number_;
  return std::nullopt;
}

void ScriptReader::check(const ScriptLine& line) {
  if (first_) {
    first_ = false;
    recording_ =
        check_.only_recordings || line.op == ScriptOp::recording || line.op == ScriptOp::clock;
  }
  if (recording_ && !line_kind(line.op).in_recording) {
    throw ScriptError(line.line_number,
                      "a recording holds only input, idle, clock and its own header lines, not \"" +
                          line.source + "\"");
  }
  // The clock a run starts with holds from its first poll, and so does a recording's header.
  if (polled_ && (line.op == ScriptOp::clock || line.op == ScriptOp::recording)) {
    throw ScriptError(line.line_number,
                      std::string(line.op == ScriptOp::clock ? "clock" : "a recording's header") +
                          " must come before the first line that lets a poll pass");
  }
  if (!lets_no_poll(line.op)) polled_ = true;
  if (line.op != ScriptOp::recording || check_.program.empty()) return;
  if (line.text != check_.program) {
    throw ScriptError(line.line_number, "this is a recording of " + program_title(line.text) +
                                            ", not of " + program_title(check_.program));
  }
  if (line.fingerprint != check_.version) {
    throw ScriptError(line.line_number, "this recording was made by Drifthaul " + line.fingerprint +
                                            ", not by this version (" + check_.version + ")");
  }
}

std::vector<ScriptLine> parse_script(const std::string& text) {
  ScriptReader reader(std::make_unique<std::istringstream>(text), {});
  std::vector<ScriptLine> script;
  while (std::optional<ScriptLine> line = reader.next()) script.push_back(std::move(*line));
  return script;
}

std::string key_argument(const std::string& key) {
  for (const auto& [name, form] : kKeyNames) {
    if (key == *form) return name;
  }
  const bool plain = key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])) != 0;
  if (plain) return key;
  std::string quoted = "\"";
  for (const char c : key) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::unique_ptr<ScriptReader> open_script(const std::string& file_name,
                                          const RecordingCheck& check) {
  auto file = std::make_unique<std::ifstream>(path_from_text(file_name), std::ios::binary);
  if (!*file) throw std::runtime_error("cannot read the script " + file_name);
  return std::make_unique<ScriptReader>(std::move(file), check);
}

std::vector<ScriptLine> load_script(const std::string& file_name, const RecordingCheck& check) {
  const std::unique_ptr<ScriptReader> reader = open_script(file_name, check);
  std::vector<ScriptLine> script;
  while (std::optional<ScriptLine> line = reader->next()) script.push_back(std::move(*line));
  return script;
}

ScriptSummary check_script_file(const std::string& file_name, const RecordingCheck& check) {
  const std::unique_ptr<ScriptReader> reader = open_script(file_name, check);
  ScriptSummary summary;
  while (std::optional<ScriptLine> line = reader->next()) {
    if (line->op == ScriptOp::state && summary.first_state_line == 0) {
      summary.first_state_line = line->line_number;
    }
  }
  summary.recording = reader->is_recording();
  summary.cut_line = reader->cut_line();
  return summary;
}

std::string cut_note(int cut_line) {
  if (cut_line == 0) return "";
  return " (the recording is cut short: it stops after line " + std::to_string(cut_line - 1) + ")";
}

std::string program_title(const std::string& program) {
  return program == "mapmaker" ? "the map maker (drifthaul-mapmaker)" : "the game (drifthaul)";
}

}  // namespace dh
