// A seeded random typist for the map maker: keys, arrows, digits, commands and typed map
// names, hostile ones among them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/platform.h"
#include "tools/soak/soak_player.h"
#include "tools/soak/soak_screens.h"

namespace dh::soak {

// Coordinates a typist might give: sectors, numbers, and texts meant to escape the working
// directory or to break a file name.
const std::vector<std::string>& hostile_names();

class MapMakerPlayer : public SoakPlayer {
 public:
  // check_files runs after each save: it throws Violation when a file is out of place.
  MapMakerPlayer(std::uint64_t seed, long long poll_budget, std::function<void()> check_files);

  void start_run();
  // The run ended with ProgramEnd; throws Violation unless the last key read was "e" or Esc.
  void program_ended();

  MouseReading read_mouse() override;
  void poll_keys() override;
  void wait_seconds(int n) override;
  void show_fatal_error(const std::string&) override {}

 private:
  void decide();
  void type_name(const std::string& command);
  std::string pick_coordinate();
  void push(const std::string& key);
  void push_text(const std::string& text);
  void feed_queue();

  std::function<void()> check_files_;
  std::deque<std::string> typed_ahead_;  // typed, waiting for room in the keyboard buffer
  std::deque<std::string> queued_;       // in the keyboard buffer, not yet read
  std::string last_read_;
  long long idle_left_ = 0;
  bool files_check_pending_ = false;
};

}  // namespace dh::soak
