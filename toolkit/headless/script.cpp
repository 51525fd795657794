/*
 * Turns script text into ScriptLine records and, the other way, a key into the line that queues
 * it. Each text line is split into tokens, lines without any are dropped, and LineParser picks the
 * operation from the first token, checks the arguments and fills the record. A last pass over the
 * whole script checks where clock lines stand. Both directions share the key name table, so a
 * named key that is written out reads back as the same key. The first bad line ends the parse with
 * a ScriptError carrying its number.
 */
#include "toolkit/headless/script.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

#include "toolkit/fingerprint.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"
#include "toolkit/virtual_clock.h"

namespace dh {

namespace {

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
    // The command itself is token 0, hence n + 1.
    if (tokens_.size() != n + 1) fail(std::string("usage: ") + usage);
  }
  long long number(std::size_t i, long long low, long long high, const char* what) const;
  void point(const char* usage);
  const std::string& quoted_text(const char* usage) const;
  void file_name(const char* usage);
  void wait_key();
  void key_name(const char* usage);
  void clock();
  void keys_mode();
  void data();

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

// Takes a bare or a quoted name; a name with blanks or "#" needs the quotes.
void LineParser::file_name(const char* usage) {
  expect_arguments(1, usage);
  // A bare word has at least one character, so only "" gets here.
  if (tokens_[1].text.empty()) fail("empty file name");
  line_.text = tokens_[1].text;
}

// The table below holds addresses, so the space key needs a string object of its own. Holding
// addresses also means the table can be built without reading the other key strings.
const std::string kSpace(" ");
// The first name of a key is the one recordings write.
const std::array<std::pair<const char*, const std::string*>, 9> kKeyNames = {{
    {"esc", &kKeyEscape},
    {"enter", &kKeyEnter},
    {"space", &kSpace},
    {"backspace", &kKeyBackspace},
    {"up", &kKeyUp},
    {"down", &kKeyDown},
    {"left", &kKeyLeft},
    {"right", &kKeyRight},
    {"escape", &kKeyEscape},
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
void LineParser::wait_key() {
  constexpr const char* kUsage = "waitkey NAME [MS]";
  line_.op = ScriptOp::wait_key;
  if (tokens_.size() != 2 && tokens_.size() != 3) fail(std::string("usage: ") + kUsage);
  key_name(kUsage);
  // Without MS the count keeps its initial 0, the same as writing 0.
  if (tokens_.size() == 3) line_.count = number(2, 0, 1'000'000'000LL, "MS");
}

void LineParser::clock() {
  expect_arguments(1, "clock HH:MM:SS.ss");
  // The example time 09:30:00.00 is 34,200 seconds, so count becomes 3,420,000.
  const std::optional<long long> hundredths = parse_time_of_day(tokens_[1].text);
  if (tokens_[1].quoted || !hundredths) {
    fail("usage: clock HH:MM:SS.ss (a time of day such as 09:30:00.00), not \"" + tokens_[1].text +
         "\"");
  }
  line_.count = *hundredths;
}

void LineParser::keys_mode() {
  expect_arguments(1, "keys at-poll|when-read");
  const std::string& mode = tokens_[1].text;
  if (tokens_[1].quoted || (mode != "at-poll" && mode != "when-read")) {
    fail("usage: keys at-poll|when-read");
  }
  line_.count = mode == "at-poll" ? 1 : 0;
}

// A data file is named as the program opens it: a plain name in the working directory.
void LineParser::data() {
  constexpr const char* kUsage = "data \"NAME\" FINGERPRINT|none";
  expect_arguments(2, kUsage);
  const Token& name = tokens_[1];
  const Token& fingerprint = tokens_[2];
  if (!name.quoted || name.text.empty()) fail(std::string("usage: ") + kUsage);
  if (name.text.find_first_of("/\\") != std::string::npos || name.text == "..") {
    fail("a data file is a plain name in the working directory, not \"" + name.text + "\"");
  }
  if (fingerprint.quoted || (fingerprint.text != "none" && !is_fingerprint(fingerprint.text))) {
    fail("a fingerprint is 16 hex digits or none, not \"" + fingerprint.text + "\"");
  }
  line_.text = name.text;
  // For none the fingerprint stays empty, which is how the record marks it.
  if (fingerprint.text != "none") line_.fingerprint = fingerprint.text;
}

// Needs at least one token, which parse_script ensures by skipping lines without any. Names are
// compared exactly, so commands must be in lower case, unlike key names.
void LineParser::parse() {
  const Token& command = tokens_[0];
  const std::string& name = command.text;
  if (command.quoted) fail("a line must start with a command");
  if (name == "click") {
    // The quotes decide, not the content: click "10" looks for a label, while click 10 is a point
    // without its Y and fails with the usage of both forms.
    if (tokens_.size() == 2 && tokens_[1].quoted) {
      line_.op = ScriptOp::click_label;
      line_.text = tokens_[1].text;
    } else {
      line_.op = ScriptOp::click_at;
      point("click X Y | click \"TEXT\"");
    }
  } else if (name == "press") {
    line_.op = ScriptOp::press;
    point("press X Y");
  } else if (name == "move") {
    line_.op = ScriptOp::move;
    point("move X Y");
  } else if (name == "release" || name == "end") {
    line_.op = name == "end" ? ScriptOp::end : ScriptOp::release;
    expect_arguments(0, name == "end" ? "end" : "release");
  } else if (name == "key") {
    line_.op = ScriptOp::key;
    expect_arguments(1, "key NAME");
    key_name("key NAME");
  } else if (name == "waitkey") {
    wait_key();
  } else if (name == "endstate") {
    line_.op = ScriptOp::end_state;
    expect_arguments(1, "endstate FINGERPRINT");
    if (tokens_[1].quoted || !is_fingerprint(tokens_[1].text)) {
      fail("a fingerprint is 16 hex digits, not \"" + tokens_[1].text + "\"");
    }
    line_.fingerprint = tokens_[1].text;
  } else if (name == "waitfull") {
    line_.op = ScriptOp::wait_full;
    expect_arguments(0, "waitfull");
  } else if (name == "type") {
    line_.op = ScriptOp::type;
    line_.text = quoted_text("type \"TEXT\"");
  } else if (name == "idle") {
    line_.op = ScriptOp::idle;
    expect_arguments(1, "idle N");
    line_.count = number(1, 0, 1'000'000'000'000'000LL, "N");
  } else if (name == "wait") {
    line_.op = ScriptOp::wait_label;
    line_.text = quoted_text("wait \"TEXT\"");
  } else if (name == "shot" || name == "state" || name == "final" || name == "waitshot") {
    line_.op = name == "shot"       ? ScriptOp::shot
               : name == "state"    ? ScriptOp::state
               : name == "waitshot" ? ScriptOp::wait_shot
                                    : ScriptOp::final_shot;
    // The joined string is a temporary that lives until the call returns, so file_name must not
    // keep the pointer.
    file_name((name + " FILE").c_str());
  } else if (name == "clock") {
    line_.op = ScriptOp::clock;
    clock();
  } else if (name == "keys") {
    line_.op = ScriptOp::keys_mode;
    keys_mode();
  } else if (name == "data") {
    line_.op = ScriptOp::data;
    data();
  } else {
    fail("unknown command \"" + name + "\"");
  }
}

// The clock a run starts with holds from its first poll, so it is set before any line that
// lets a poll pass.
void check_clock_lines(const std::vector<ScriptLine>& script) {
  bool polled = false;
  for (const ScriptLine& line : script) {
    // Several clock lines may follow one another, as a clock line lets no poll pass itself.
    if (line.op == ScriptOp::clock && polled) {
      throw ScriptError(line.line_number,
                        "clock must come before the first line that lets a poll pass");
    }
    // A clock line may thus follow shot or move but not click or idle. An operation missing from
    // this list counts as polling, so a new one that lets no poll pass must be added here.
    const bool no_poll = line.op == ScriptOp::clock || line.op == ScriptOp::keys_mode ||
                         line.op == ScriptOp::data || line.op == ScriptOp::end_state ||
                         line.op == ScriptOp::move || line.op == ScriptOp::shot ||
                         line.op == ScriptOp::state || line.op == ScriptOp::final_shot;
    if (!no_poll) polled = true;
  }
}

}  // namespace

std::vector<ScriptLine> parse_script(const std::string& text) {
  std::vector<ScriptLine> script;
  // Editors that save UTF-8 may put a byte-order mark first; it is no part of the first line.
  const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first word and make its command unknown. Text
  // shorter than the mark just compares unequal.
  const bool marked = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark;
  std::istringstream input(marked ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  int line_number = 0;
  while (std::getline(input, line)) {
    // Blank and comment lines are counted too, so the numbers in messages match the script file.
    ++line_number;
    std::size_t end_of_source = 0;
    std::vector<Token> tokens = tokenize(line, line_number, end_of_source);
    if (tokens.empty()) continue;
    ScriptLine parsed;
    parsed.line_number = line_number;
    // For "  click 5 6  # go" the start is 2 and end_of_source 11, so the source is the nine
    // characters "click 5 6".
    const std::size_t start = line.find_first_not_of(" \t");
    parsed.source = line.substr(start, end_of_source - start);
    LineParser(std::move(tokens), parsed).parse();
    script.push_back(std::move(parsed));
  }
  // Runs last because it needs the order of all lines; a bad line anywhere is therefore reported
  // before a misplaced clock.
  check_clock_lines(script);
  return script;
}

// The table is searched from the front, so the escape key gives "key esc" and never "key escape".
// Letters and digits are written bare and the rest quoted: a bare # would start a comment. A
// double quote comes out as "\"", which read_quoted turns back into one character.
std::string key_line(const std::string& key) {
  for (const auto& [name, form] : kKeyNames) {
    if (key == *form) return std::string("key ") + name;
  }
  // The cast matters: isalnum is undefined for negative values, which a plain char above 127 can
  // have.
  const bool plain = key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])) != 0;
  if (plain) return "key " + key;
  std::string quoted = "key \"";
  for (const char c : key) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::vector<ScriptLine> load_script(const std::string& file_name) {
  std::ifstream file(file_name, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the script " + file_name);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw std::runtime_error("cannot read the script " + file_name);
  return parse_script(text);
}

}  // namespace dh
