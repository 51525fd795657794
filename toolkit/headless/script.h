// The headless runner's script language: one command a line, "#" starts a comment.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace dh {

enum class ScriptOp {
  click_at,     // click X Y
  click_label,  // click "TEXT"
  press,        // press X Y
  release,      // release
  move,         // move X Y
  key,          // key NAME (text holds the key as read_key returns it)
  type,         // type "TEXT"
  idle,         // idle N
  wait_label,   // wait "TEXT"
  shot,         // shot FILE
  state,        // state FILE
  final_shot,   // final FILE
  end,          // end
};

struct ScriptLine {
  ScriptOp op;
  int line_number = 0;  // in the script file, from 1
  std::string source;   // the line as written, for messages
  int x = 0, y = 0;     // click_at, press, move
  long long count = 0;  // idle
  std::string text;     // label, key, typed text or file name
};

// A bad line; the message names its line number.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

std::vector<ScriptLine> parse_script(const std::string& text);  // ScriptError on a bad line
std::vector<ScriptLine> load_script(const std::string& file_name);

}  // namespace dh
