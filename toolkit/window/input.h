// Window input turned into what the game reads: PC key forms and latched mouse buttons.
// No SDL here: the window code names the keys it sees with KeyName.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dh {

// The keys that are not typed characters (those arrive as text).
enum class KeyName {
  other,
  escape,
  enter,
  backspace,
  up,
  down,
  left,
  right,
  tab,
  back_tab,    // Shift+Tab
  help,        // F1
  fullscreen,  // F11
  screenshot,  // F12
  sound,       // F9
};

// The window keys (F1, F9, F11, F12, Alt+Enter) act in the window and never reach the game.
enum class KeyAction { none, queue, show_help, toggle_fullscreen, take_screenshot, toggle_sound };

struct KeyDecision {
  KeyAction action = KeyAction::none;
  std::string key;  // for queue: the PC form
  bool operator==(const KeyDecision&) const = default;
};

// What a key press does: the one table of the window keys. F1 shows the help, Alt+Enter and F11
// toggle fullscreen, F12 takes a screenshot and F9 turns the sound off and on, none of them when
// the press is a repeat; the other keys keep the system's repeat.
KeyDecision decide_key(KeyName key, bool alt, bool repeat);

// The keys of typed text (UTF-8): each printable ASCII character is one key; anything else,
// which the game's character set cannot show, is dropped.
std::vector<std::string> keys_from_text(std::string_view text);

// A mouse button as the game reads it: a press is seen by at least one read even when
// the button is let go again before that read (events arrive in batches).
class ButtonLatch {
 public:
  void press() {
    held_ = true;
    unseen_press_ = true;
  }
  void release() { held_ = false; }
  bool read() {
    const bool down = held_ || unseen_press_;
    unseen_press_ = false;
    return down;
  }
  // What the next read returns.
  bool peek() const { return held_ || unseen_press_; }
  void reset() { held_ = unseen_press_ = false; }

 private:
  bool held_ = false;
  bool unseen_press_ = false;
};

}  // namespace dh
