// A seeded random typist for the map maker: keys, arrows, digits, commands and typed map
// names, hostile ones among them.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "toolkit/platform.h"
#include "tools/soak/soak_player.h"
#include "tools/soak/soak_screens.h"

namespace dh::soak {

// Coordinates a typist might give: sectors, numbers, and texts meant to escape the working
// directory or to break a file name.
const std::vector<std::string>& hostile_names();

class MapMakerPlayer : public Backend {
 public:
  // check_files runs after each save: it throws Violation when a file is out of place.
  MapMakerPlayer(std::uint64_t seed, long long poll_budget, std::function<void()> check_files);

  void start_run();
  // The run ended with ProgramEnd; throws Violation unless the last key read was "e" or Esc.
  void program_ended();

  MouseReading read_mouse() override;
  void poll_keys() override;
  void set_cursor_visible(bool) override {}
  void wait_seconds(int n) override;
  double clock_seconds() override { return clock_.seconds(); }
  void show_fatal_error(const std::string&) override {}

  long long polls() const { return polls_; }
  const Coverage& coverage() const { return coverage_; }
  const Trace& trace() const { return trace_; }
  std::atomic<long long> progress{0};

 private:
  void decide();
  void type_name(const std::string& command);
  std::string pick_coordinate();
  void push(const std::string& key);
  void push_text(const std::string& text);
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  long long between(long long lo, long long hi) {
    return std::uniform_int_distribution<long long>(lo, hi)(rng_);
  }

  std::mt19937_64 rng_;
  long long budget_;
  long long polls_ = 0;
  std::function<void()> check_files_;
  VirtualClock clock_;
  Coverage coverage_;
  Trace trace_;
  std::deque<std::string> queued_;
  std::string last_read_;
  long long idle_left_ = 0;
  bool files_check_pending_ = false;
};

}  // namespace dh::soak
