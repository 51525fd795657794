// Keeps the rules over a run of the game: every poll, every step of a game, every new game
// and every load.
#pragma once

#include <optional>
#include <string>

#include "core/game_state.h"
#include "tools/soak/soak_rules.h"
#include "tools/soak/soak_screens.h"

namespace dh::soak {

// A broken rule. Not a std::exception, so that no handler in the game can swallow it.
struct Violation {
  std::string what;
};

// What the player knows about a poll.
struct PollFacts {
  Screen screen = Screen::none;
  bool mouse = false;  // a mouse read, else a key read
  bool fresh = false;  // the regions may have changed since the poll before
  // The read reported the left button down (known after the checks: note_button). A screen
  // that opens with it held and its latch at 0 takes it as a press.
  bool button_down = false;
};

class Referee {
 public:
  explicit Referee(Coverage& coverage) : coverage_(coverage) {}

  // A program start: the next poll is the first of a run.
  void start_run();
  // Checks the state at this poll against the rules and the poll before; throws Violation.
  void at_poll(const PollFacts& facts);
  // What the read of this poll reported (decided after the checks).
  void note_button(bool down) { previous_facts_.button_down = down; }
  // A save was written and read back; a later "load game" must give these fields.
  void remember_save(const GameState& saved) { last_save_ = saved; }
  bool has_save() const { return last_save_.has_value(); }
  // True at the first poll of a game (after "new game" or "load game").
  bool game_started() const { return game_started_; }

 private:
  void on_title(const Gauges& now);
  void leave_title(const Gauges& now);
  void check_pace(const PollFacts& facts, const Gauges& now) const;
  void note_events(const PollFacts& facts, const Gauges& now);
  void event(const std::string& name) { ++coverage_.events[name]; }

  Coverage& coverage_;
  bool first_poll_ = true;
  bool have_previous_ = false;
  bool on_title_ = false;
  bool game_started_ = false;
  Gauges previous_{};
  PollFacts previous_facts_;
  int registry_count_ = 0;
  GameState title_state_;
  Gauges title_gauges_{};
  std::optional<GameState> last_save_;
};

// Throws Violation when the text is not empty.
void require(const std::string& broken);

}  // namespace dh::soak
