// A seeded random player for the game: a backend that clicks registered regions and random
// points, holds and drags, idles, and presses keys, steering towards what it has seen least.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "toolkit/native_files.h"
#include "toolkit/platform.h"
#include "toolkit/virtual_clock.h"
#include "tools/soak/soak_referee.h"
#include "tools/soak/soak_screens.h"

namespace dh {
struct GameState;
}

namespace dh::soak {

// What ran out when a game ended: "hull", "food", "crew" or "fuel".
const char* death_cause(const GameState& s);

// Thrown from a poll when the session's polls are used up.
struct BudgetSpent {};

// Virtual time on the headless runner's time base (toolkit/virtual_clock.h): each poll is one
// tick, a wait adds its seconds.
class VirtualClock {
 public:
  void restart() { ticks_ = 0; }
  void poll() { ++ticks_; }
  void wait(int seconds) { ticks_ += static_cast<long long>(seconds) * kPollsPerSecond; }
  double seconds() const;
  long long ticks() const { return ticks_; }

 private:
  long long ticks_ = 0;
};

// The last actions, for a failure report.
class Trace {
 public:
  void add(long long poll, const std::string& what);
  std::string text() const;

 private:
  std::deque<std::string> lines_;
};

// A random key as the backends deliver them: arrows as code 0 and a scan code, Escape, Enter,
// Backspace, space, digits, letters and punctuation.
std::string random_key(std::mt19937_64& rng, bool allow_escape);

// What both seeded players share: their random choices, the poll budget, virtual time, the
// coverage and the last actions.
class SoakPlayer : public Backend {
 public:
  void set_cursor_visible(bool) override {}
  double clock_seconds() override { return clock_.seconds(); }
  long long ticks() const override { return clock_.ticks(); }

  long long polls() const { return polls_; }
  const Coverage& coverage() const { return coverage_; }
  const Trace& trace() const { return trace_; }
  // Polls are counted here too, for a watchdog on another thread.
  std::atomic<long long> progress{0};

 protected:
  SoakPlayer(std::uint64_t seed, long long poll_budget) : rng_(seed), budget_(poll_budget) {}

  // Counts a poll and lets virtual time pass; BudgetSpent once the polls are used up.
  void count_poll() {
    ++polls_;
    progress.store(polls_, std::memory_order_relaxed);
    if (polls_ > budget_) throw BudgetSpent{};
    clock_.poll();
  }
  // A left press at a point of the game's screen, released at the next reading.
  void press_at(int mx, int my) {
    mouse_.raw_x = 2 * (mx + 1);
    mouse_.raw_y = my + 1;
    mouse_.left = true;
    release_next_ = true;
  }
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  long long between(long long lo, long long hi) {
    return std::uniform_int_distribution<long long>(lo, hi)(rng_);
  }

  std::mt19937_64 rng_;
  long long polls_ = 0;
  VirtualClock clock_;
  Coverage coverage_;
  Trace trace_;
  // The mouse as the game reads it.
  MouseReading mouse_;
  bool release_next_ = false;

 private:
  long long budget_;
};

class GamePlayer : public SoakPlayer {
 public:
  GamePlayer(std::uint64_t seed, long long poll_budget);

  void start_run();  // before each program run
  // The run ended with ProgramEnd; throws Violation when nothing explains the end.
  void program_ended();

  MouseReading read_mouse() override;
  void poll_keys() override;
  void wait_seconds(int n) override;
  void show_fatal_error(const std::string& message) override { fatal_ = message; }

  Screen screen() const { return screen_; }
  const std::string& fatal_error() const { return fatal_; }

 private:
  void begin_poll(bool mouse);
  void enter_screen(Screen now);
  void verify_save();

  // Mouse decisions.
  void decide_mouse();
  void press_random_point();
  void note_click(int slot);
  void click_region();
  void start_hold(bool drag);
  int pick_region();
  int pick_towards_goal();
  int pick_towards_far_sector();
  void choose_goal();
  double weight(const std::string& label) const;
  double novelty(const std::string& label) const;
  double command_weight(const std::string& label) const;
  double cell_weight(const std::string& label) const;
  double item_weight(const std::string& label) const;
  void idle_stretch();
  void push_key(const std::string& key);

  // Key decisions.
  void scan_key();
  void start_game_mood();
  void start_scan_mood();

  long long log_between(double lo, double hi);
  bool chance(double p) { return uniform() < p; }

  Referee referee_{coverage_};
  std::string fatal_;

  // What the player is doing with the mouse.
  long long hold_left_ = 0;
  long long idle_left_ = 0;
  bool drag_pending_ = false;
  bool new_press_ = false;
  std::string pressed_label_;  // the region hit by the last press, "" for none

  // The screen and what changed since the last poll.
  Screen screen_ = Screen::none;
  bool fresh_ = true;
  bool out_of_band_ = false;
  std::optional<FileVersion> last_save_version_;

  // Keys: what the player pushed and the game has not read yet, in order.
  std::deque<std::string> queued_;
  bool key_read_since_mouse_ = false;
  std::string title_key_;
  bool escape_read_on_title_ = false;
  std::string last_scan_key_;

  // Steering: how often each label was clicked, each tile kind reached, each sector entered.
  std::unordered_map<std::string, long long> clicks_;
  std::array<long long, 10> kind_arrivals_{};
  std::array<std::array<long long, 6>, 6> sector_visits_{};
  int goal_x_ = 0, goal_y_ = 0;  // a cell of the kind reached least in this sector; 0 for none

  // The mood of the current game and the current scan.
  long long commands_ = 0;
  long long exit_after_ = 0;
  bool trader_ = false;
  bool researcher_ = false;
  long long visit_clicks_ = 0;
  int scan_mood_ = 0;  // 0 quick, 1 to the end, 2 climbing
  long long scan_polls_ = 0;
  long long scan_escape_at_ = 0;
  long long next_key_in_ = 0;
  bool game_over_ = false;
  bool after_game_over_ = false;
};

}  // namespace dh::soak
