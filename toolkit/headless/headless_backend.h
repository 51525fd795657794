// A backend with no window: virtual time and input from a script.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/headless/script.h"
#include "toolkit/platform.h"

namespace dh {

// Polls per virtual second; a poll advances the clock by 1 / kPollsPerSecond.
inline constexpr double kPollsPerSecond = 120000.0;
// wait and click "TEXT" give up after this many polls.
inline constexpr long long kLabelWaitLimit = 20000000;

// Thrown from a poll when the script has run out (or reached "end"): the run is complete.
struct ScriptFinished {};

// Thrown from a poll when a line cannot be carried out (label never registered, file not
// writable); the runner reports it with exit status 2.
class ScriptRunError : public std::runtime_error {
 public:
  ScriptRunError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

class HeadlessBackend : public Backend {
 public:
  // state_writer returns the name=value text for "state" lines (the game's GameState).
  HeadlessBackend(std::vector<ScriptLine> script, std::function<std::string()> state_writer);

  MouseReading read_mouse() override;
  void poll_keys() override;
  void set_cursor_visible(bool visible) override { cursor_visible_ = visible; }
  void wait_seconds(int n) override;
  double clock_seconds() override;
  void show_fatal_error(const std::string&) override {}

  // Lines fully carried out so far, and the first line not yet carried out (for messages).
  std::size_t lines_done() const;
  bool all_done() const;
  const ScriptLine* pending_line() const;
  long long polls() const { return polls_; }
  bool cursor_visible() const { return cursor_visible_; }
  // Writes the screen to the file of a "final" line, if one was met; call once at the end.
  void write_final_shot();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  long long polls_ = 0;
  bool cursor_visible_ = false;
};

// Writes the screen as a 320x200 RGB PNG in the default palette; false when it cannot.
bool write_screen_png(const std::string& file_name);

// Runs program() under a script and returns the runner's exit status, printing its one last
// line: 0 every line carried out, 10 the program ended first, 2 script error, 1 program failure.
int run_headless(const std::string& script_file, const std::function<void()>& program,
                 const std::function<std::string()>& state_writer);

}  // namespace dh
