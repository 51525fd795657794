// A backend with no window: virtual time and input from a script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/headless/script.h"
#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/sound.h"
#include "toolkit/virtual_clock.h"

namespace dh {

// wait and click "TEXT" give up after this many polls, and so does a line whose input the
// program does not read (a key nobody reads, a click on a screen that only reads keys).
inline constexpr long long kLabelWaitLimit = 20000000;

// Thrown from a poll when the script has run out (or reached "end"): the run is complete.
struct ScriptFinished {};

// Thrown from a poll when a line cannot be carried out (label never registered, file not
// writable); the runner reports it with exit status 2, as it does a bad line.
class ScriptRunError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// Thrown at a recording's start line when the player's file there is not the one the recorded
// session started from: the replay cannot reproduce its start, so it plays nothing.
class ReplayRefused : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// The script advances only at polls (read_mouse, poll_keys). Lines that need no input (move,
// shot, state, final) are carried out at once; a line that delivers input ends the poll, and
// the next line starts at a later poll. Mouse input is delivered at mouse reads only.
// It is the run's sound output too: after a "sounds FILE" line each sound started is a line of
// FILE, with the poll it started at.
class HeadlessBackend : public Backend, public SoundOutput {
 public:
  // state_writer returns the name=value text for "state" lines (the game's GameState).
  // Shot, state, final, waitshot and sounds write their plain file names in output_dir
  // (empty: the current directory at each write).
  HeadlessBackend(std::vector<ScriptLine> script, std::function<std::string()> state_writer,
                  long long wait_limit = kLabelWaitLimit, std::filesystem::path output_dir = {});
  // The script read as the run goes (a recording of any length).
  HeadlessBackend(std::unique_ptr<ScriptSource> source, std::function<std::string()> state_writer,
                  long long wait_limit = kLabelWaitLimit, std::filesystem::path output_dir = {});
  ~HeadlessBackend() override;
  // It remembers lines of its own script by address.
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  MouseReading read_mouse() override {
    poll(true);
    return mouse_;
  }
  void poll_keys() override { poll(false); }
  void set_cursor_visible(bool visible) override { cursor_visible_ = visible; }
  void wait_seconds(int n) override;
  double clock_seconds() override;
  long long ticks() const override { return polls_ + waited_ticks_; }
  void show_fatal_error(const std::string&) override {}
  // An idle line's polls look at nothing: all but its last, which carries on with the script.
  long long quiet_polls_ahead() override {
    return release_pending_ || quiet_polls_ <= 1 ? 0 : quiet_polls_ - 1;
  }
  void pass_quiet_polls(long long n) override {
    polls_ += n;
    quiet_polls_ -= n;
  }
  void start_sound(const SoundCue& cue) override;
  void start_tune(const std::string& tune) override;

  // What the run met that may make it differ from a recorded session (a data file changed
  // since); each is also written to standard error as it is found.
  const std::vector<std::string>& warnings() const { return warnings_; }
  // " (N data files differ from the recording's: see the warnings)" after warnings, else "":
  // a replay's last line says so, so it is never passed off as exact.
  std::string data_difference_note() const;
  // " (the end state matches the recording's)" or "... differs ...", once end_state_matches()
  // can tell; else "".
  std::string end_state_note() const;
  // Once every line is carried out: whether the state is the one the script's endstate line
  // names (the state a recorded session ended with); nullopt without such a line or a state.
  std::optional<bool> end_state_matches() const;

  // Lines carried out so far. A click counts once its press has been read, since a program
  // may end on it; a key or a typed text once the program has read it.
  std::size_t lines_done() const;
  std::size_t line_count() const;  // the lines before the first "end" (reads to there)
  // " (the recording is cut short: it stops after line N)" once a cut recording has been read
  // to its end; else "".
  std::string cut_note() const;
  bool all_done() const { return pending_line() == nullptr; }
  // The first line not yet carried out (final lines count as carried out at the end of the
  // run), or nullptr.
  const ScriptLine* pending_line() const;
  long long polls() const { return polls_; }
  // A replay that plays in its own copy of the play directory removes there a player's file
  // that the recorded session started without, instead of refusing.
  void clear_files_missing_at_start() { clear_missing_start_files_ = true; }
  bool cursor_visible() const { return cursor_visible_; }
  // Writes the screen to the file of the final line in force at the end, if any; call once
  // at the end. False when it could not be written; final_line() then names the line.
  bool write_final_shot();
  // The last "final" line met or, when the run ends before the next poll would have met them,
  // the last one among the lines that need no input at the current point: a program that
  // fails before its first poll still leaves the final shot of the script's first line.
  const ScriptLine* final_line() const;

 private:
  enum class Step { next, stop };  // next: the line is done, go on at this poll

  void poll(bool mouse) {
    ++polls_;
    mouse_used_ = false;
    // A click's release waits for the program's next mouse read, whatever lines run meanwhile.
    if (mouse && release_pending_) {
      mouse_.left = false;
      release_pending_ = false;
      mouse_used_ = true;
    }
    // An idle line counts its polls here without looking at anything else.
    if (quiet_polls_ > 0) {
      if (--quiet_polls_ == 0) next_line();
      return;
    }
    run_lines(mouse);
  }
  void run_lines(bool mouse);
  Step step(const ScriptLine& line, bool mouse);
  Step step_immediate(const ScriptLine& line);
  void check_data(const ScriptLine& line);
  void check_start_file(const ScriptLine& line);
  void warn(const ScriptLine& line, const std::string& what);
  Step step_idle(const ScriptLine& line);
  Step step_keys(const ScriptLine& line);
  Step step_mouse(const ScriptLine& line, bool mouse);
  Step step_click_label(const ScriptLine& line, bool mouse);
  Step step_wait_label(const ScriptLine& line);
  // waitshot and waitkey at a poll: they wait for the program's next timed wait.
  Step step_wait_for_timed_wait(const ScriptLine& line);
  // Carries out a waitshot and then a waitkey at the start of a timed wait of `ticks` polls;
  // returns the polls the wait lasts (a waitkey's key ends it early).
  long long run_timed_wait_lines(long long ticks);
  Step complete_click(bool mouse);
  // True when a mouse line may deliver input at this poll.
  bool mouse_free(bool mouse) const { return mouse && !mouse_used_ && !release_pending_; }
  void next_line();
  // The current line's input has been read (a click's press, a key line's keys), though the
  // line ends only at the next poll.
  bool input_read() const;
  // Counts one poll of waiting; past the limit the line is a script error.
  void count_wait(const ScriptLine& line);
  [[noreturn]] void fail(const ScriptLine& line, const std::string& what);
  void set_point(int mx, int my);
  void log_sound(const std::string& what);
  std::filesystem::path output_path(const ScriptLine& line) const;

  // The line of this index, read on as far as needed; nullptr past the last line (or at
  // "end"). Only the lines from the current one on are kept.
  const ScriptLine* line_at(std::size_t i) const;
  bool current_is(ScriptOp op) const;

  std::unique_ptr<ScriptSource> source_;
  mutable std::deque<ScriptLine> window_;  // the lines read and not yet done with
  mutable std::size_t window_start_ = 0;   // the index of window_'s first line
  mutable bool source_done_ = false;
  mutable std::optional<std::string> last_end_state_;  // the last endstate line's fingerprint
  std::function<std::string()> state_writer_;
  long long wait_limit_;
  std::size_t pc_ = 0;    // the current line
  int phase_ = 0;         // progress within the current line
  long long waited_ = 0;  // polls the current line has waited
  long long quiet_polls_ = 0;
  long long polls_ = 0;
  long long waited_ticks_ = 0;  // wait_seconds, in polls
  MouseReading mouse_;
  bool release_pending_ = false;  // a click's release not yet delivered
  bool mouse_used_ = false;       // this poll's mouse reading already carries new input
  bool cursor_visible_ = false;
  bool failed_ = false;           // a line ended the run with a script error
  bool keys_at_poll_ = false;     // keys at-poll: key lines do not wait for the program's read
  long long dropped_before_ = 0;  // the queue's dropped keys as the current key line began
  long long start_hundredths_;
  std::vector<std::string> warnings_;
  std::optional<ScriptLine> final_;  // the last final line met
  OpenFile sound_log_;
  long long early_sound_log_ = -1;  // the index of a sounds line carried out before the run
  std::filesystem::path output_dir_;
  bool clear_missing_start_files_ = false;
};

// Writes the screen as a 320x200 RGB PNG in the default palette; false when it cannot.
bool write_screen_png(const std::filesystem::path& file_name);

struct RunnerSetup {
  std::string program = "game";            // "game" or "mapmaker": the recordings it replays
  std::filesystem::path output_dir = ".";  // where shot, state, final and waitshot write
  // The keys walk the buttons as in the window (toolkit/keyboard_nav.h), Escape pressing
  // those labelled as in way_back.
  std::vector<std::string> way_back;
};

// Runs program() under a script and returns the runner's exit status, printing its one last
// line: 0 every line carried out, 10 the program ended first, 2 script error, 1 program failure.
// Without a state_writer a "state" line is a script error.
int run_headless(const std::string& script_file, const std::function<void()>& program,
                 const std::function<std::string()>& state_writer, const RunnerSetup& setup = {});

}  // namespace dh
