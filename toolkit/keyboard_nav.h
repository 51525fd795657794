// Play without a mouse: on the screens that read the mouse, Tab shows a highlight on one of the
// screen's buttons; then Tab / Shift+Tab and the arrows move it, Enter or the space bar press it
// (a click at its centre) and Escape presses the screen's way back. The game reads only the
// pointer and the press these make, so recordings hold the clicks, never the keys.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/button_walk.h"
#include "toolkit/platform.h"

namespace dh {

class KeyboardNavigator : public Backend {
 public:
  // way_back: the labels of the buttons that take their screen back (Escape presses them).
  // Installs itself as the key queue's filter for its lifetime.
  KeyboardNavigator(Backend& inner, std::vector<std::string> way_back);
  ~KeyboardNavigator() override;
  KeyboardNavigator(const KeyboardNavigator&) = delete;
  KeyboardNavigator& operator=(const KeyboardNavigator&) = delete;

  MouseReading read_mouse() override;
  void poll_keys() override;
  void set_cursor_visible(bool visible) override { inner_.set_cursor_visible(visible); }
  void wait_seconds(int n) override { inner_.wait_seconds(n); }
  double clock_seconds() override { return inner_.clock_seconds(); }
  long long ticks() const override { return inner_.ticks(); }
  void show_fatal_error(const std::string& message) override { inner_.show_fatal_error(message); }
  // Quiet while no key waits to be answered and no press it leads is under way.
  long long quiet_polls_ahead() override;
  void pass_quiet_polls(long long n) override { inner_.pass_quiet_polls(n); }
  long long rest_quiet_polls(long long n, long long step) override {
    return inner_.rest_quiet_polls(n, step);
  }

  // The highlighted button, while the highlight shows (drawn by the backend over the picture).
  std::optional<WalkButton> highlight();
  // The pointer the game reads while the keys lead it, shown in place of the mouse's.
  std::optional<MouseReading> led_pointer() const { return led_; }
  // True while the game reads the mouse (the title reads keys in between): where the keys
  // walk the buttons.
  bool on_mouse_screen() const { return !keys_only_; }
  // True while the game reads keys and not the mouse (the scan, typed names).
  bool on_key_screen() const { return keys_only_; }
  bool showing() const { return shown_; }
  // True when the screen now shown has a way back for Escape to press.
  bool has_way_back() const;
  // True when a Tab (back: Shift+Tab) would step off the screen's walk: no key waits to be
  // answered, and the screen reads keys, has no buttons, or the highlight stands on its last
  // (first) button. A page then lets the browser move its focus on, as pages do.
  bool tab_leaves(bool back) const;
  // The walk is left: the highlight goes and forgets its button, so that a Tab coming back
  // starts on the first button (Shift+Tab on the last). The game's pointer stays.
  void leave_walk();

 private:
  enum class Poll { none, mouse, keys };

  bool take(const std::string& key);
  void act(const std::string& key);
  void step(WalkStep step);
  void press(const WalkButton& button);
  void hide();
  std::optional<std::size_t> current_index(const std::vector<WalkButton>& buttons) const;
  MouseReading reading_for_game(const MouseReading& real);

  Backend& inner_;
  std::vector<std::string> way_back_;
  Poll last_poll_ = Poll::none;
  bool keys_only_ = false;  // the last two polls read keys
  bool shown_ = false;
  std::optional<WalkButton> current_;
  std::deque<std::string> taken_;  // taken since the last poll, answered at the next one
  std::optional<MouseReading> led_;
  std::optional<MouseReading> last_real_;
  enum class Press { none, down, up } press_ = Press::none;
};

}  // namespace dh
