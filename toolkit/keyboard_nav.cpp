#include "toolkit/keyboard_nav.h"

#include <algorithm>

namespace dh {

namespace {

bool is_tab(const std::string& key) {
  return key == kKeyTab || key == kKeyBackTab;
}

bool is_walk_key(const std::string& key) {
  return key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight ||
         key == kKeyEnter || key == " ";
}

// The reading that puts the game's pointer on (mx, my): mx = raw_x / 2 - 1, my = raw_y - 1.
MouseReading reading_at(std::int16_t mx, std::int16_t my, bool left) {
  return {left, false, 2 * (mx + 1), my + 1};
}

}  // namespace

KeyboardNavigator::KeyboardNavigator(Backend& inner, std::vector<std::string> way_back)
    : inner_(inner), way_back_(std::move(way_back)) {
  key_queue().set_filter([this](const std::string& key) { return take(key); });
}

KeyboardNavigator::~KeyboardNavigator() {
  key_queue().set_filter({});
}

// Tab never reaches the game. The other keys are taken only while the highlight shows (or a Tab
// is about to show it), so without a Tab every key reaches the game as it always has.
bool KeyboardNavigator::take(const std::string& key) {
  const bool leading = shown_ || std::any_of(taken_.begin(), taken_.end(), is_tab);
  bool wanted = is_tab(key) || (leading && is_walk_key(key));
  if (leading && key == kKeyEscape) wanted = has_way_back();
  if (wanted) taken_.push_back(key);
  return wanted;
}

bool KeyboardNavigator::has_way_back() const {
  const std::vector<WalkButton> buttons = walkable_buttons(click_registry);
  return std::any_of(buttons.begin(), buttons.end(), [this](const WalkButton& button) {
    return std::find(way_back_.begin(), way_back_.end(), button.label) != way_back_.end();
  });
}

bool KeyboardNavigator::tab_leaves(bool back) const {
  if (!taken_.empty()) return false;
  if (keys_only_) return true;
  const std::vector<WalkButton> buttons = walkable_buttons(click_registry);
  if (buttons.empty()) return true;
  const std::optional<std::size_t> at = shown_ ? current_index(buttons) : std::nullopt;
  return at && *at == (back ? 0 : buttons.size() - 1);
}

void KeyboardNavigator::leave_walk() {
  shown_ = false;
  current_.reset();
}

MouseReading KeyboardNavigator::read_mouse() {
  const MouseReading real = inner_.read_mouse();
  last_poll_ = Poll::mouse;
  keys_only_ = false;
  while (!taken_.empty()) {
    const std::string key = std::move(taken_.front());
    taken_.pop_front();
    act(key);
  }
  return reading_for_game(real);
}

long long KeyboardNavigator::quiet_polls_ahead() {
  if (!taken_.empty() || press_ != Press::none || !last_real_) return 0;
  return inner_.quiet_polls_ahead();
}

// Keys taken at a key read are answered at the next poll: a mouse read says the screen reads
// the mouse too (the title reads Escape alone), a second key read that it reads the keys, which
// then get them (one poll late) and the highlight goes.
void KeyboardNavigator::poll_keys() {
  const bool reads_keys = last_poll_ == Poll::keys;
  inner_.poll_keys();
  last_poll_ = Poll::keys;
  if (!reads_keys) return;
  keys_only_ = true;
  hide();
  while (!taken_.empty()) {
    if (!is_tab(taken_.front())) key_queue().push_unfiltered(taken_.front());
    taken_.pop_front();
  }
}

void KeyboardNavigator::act(const std::string& key) {
  if (key == kKeyTab || key == kKeyBackTab) {
    if (!shown_) {
      // Shows the highlight where it was, or on the screen's first (Shift+Tab: last) button.
      shown_ = true;
      const std::vector<WalkButton> buttons = walkable_buttons(click_registry);
      if (!current_index(buttons)) current_.reset();
      if (current_) return;
    }
    step(key == kKeyTab ? WalkStep::next : WalkStep::previous);
  } else if (key == kKeyUp) {
    step(WalkStep::up);
  } else if (key == kKeyDown) {
    step(WalkStep::down);
  } else if (key == kKeyLeft) {
    step(WalkStep::left);
  } else if (key == kKeyRight) {
    step(WalkStep::right);
  } else if (key == kKeyEnter || key == " ") {
    if (const std::optional<WalkButton> button = highlight()) press(*button);
  } else if (key == kKeyEscape) {
    for (const WalkButton& button : walkable_buttons(click_registry)) {
      if (std::find(way_back_.begin(), way_back_.end(), button.label) == way_back_.end()) continue;
      current_ = button;
      press(button);
      return;
    }
  }
}

// A highlight left from a screen no longer shown stands on the first button of this one.
void KeyboardNavigator::step(WalkStep how) {
  const std::vector<WalkButton> buttons = walkable_buttons(click_registry);
  std::optional<std::size_t> from = current_index(buttons);
  if (!from && current_ && !buttons.empty()) from = 0;
  const std::optional<std::size_t> to = walk(buttons, from, how);
  current_ = to ? std::optional<WalkButton>(buttons[*to]) : std::nullopt;
}

void KeyboardNavigator::press(const WalkButton& button) {
  led_ = reading_at(button.centre_x(), button.centre_y(), false);
  press_ = Press::down;
}

void KeyboardNavigator::hide() {
  shown_ = false;
  led_.reset();
  press_ = Press::none;
}

std::optional<std::size_t> KeyboardNavigator::current_index(
    const std::vector<WalkButton>& buttons) const {
  if (!current_) return std::nullopt;
  const auto found = std::find(buttons.begin(), buttons.end(), *current_);
  if (found == buttons.end()) return std::nullopt;
  return static_cast<std::size_t>(found - buttons.begin());
}

// A button that is gone (another screen) gives way to the first of the screen now shown.
std::optional<WalkButton> KeyboardNavigator::highlight() {
  if (!shown_) return std::nullopt;
  const std::vector<WalkButton> buttons = walkable_buttons(click_registry);
  if (!current_index(buttons)) {
    current_ = buttons.empty() ? std::nullopt : std::optional<WalkButton>(buttons.front());
  }
  return current_;
}

// The mouse takes over as soon as it moves or its buttons change; until then the game's pointer
// stays where the keys led it, and a press is down for one read and up at the next.
MouseReading KeyboardNavigator::reading_for_game(const MouseReading& real) {
  const bool mouse_moved =
      last_real_ && (real.raw_x != last_real_->raw_x || real.raw_y != last_real_->raw_y ||
                     real.left != last_real_->left || real.right != last_real_->right);
  last_real_ = real;
  if (mouse_moved) hide();
  if (!led_) return real;
  MouseReading reading = *led_;
  reading.left = press_ == Press::down;
  if (press_ == Press::down) {
    press_ = Press::up;
  } else {
    press_ = Press::none;
  }
  return reading;
}

}  // namespace dh
