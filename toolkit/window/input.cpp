#include "toolkit/window/input.h"

#include "toolkit/platform.h"

namespace dh {

KeyDecision decide_key(KeyName key, bool alt, bool repeat) {
  const auto queue = [](const std::string& form) { return KeyDecision{KeyAction::queue, form}; };
  switch (key) {
    case KeyName::enter:
      if (alt) return {repeat ? KeyAction::none : KeyAction::toggle_fullscreen, {}};
      return queue(kKeyEnter);
    case KeyName::help:
      return {repeat ? KeyAction::none : KeyAction::show_help, {}};
    case KeyName::fullscreen:
      return {repeat ? KeyAction::none : KeyAction::toggle_fullscreen, {}};
    case KeyName::screenshot:
      return {repeat ? KeyAction::none : KeyAction::take_screenshot, {}};
    case KeyName::sound:
      return {repeat ? KeyAction::none : KeyAction::toggle_sound, {}};
    case KeyName::escape:
      return queue(kKeyEscape);
    case KeyName::backspace:
      return queue(kKeyBackspace);
    case KeyName::up:
      return queue(kKeyUp);
    case KeyName::down:
      return queue(kKeyDown);
    case KeyName::left:
      return queue(kKeyLeft);
    case KeyName::right:
      return queue(kKeyRight);
    case KeyName::tab:
      return queue(kKeyTab);
    case KeyName::back_tab:
      return queue(kKeyBackTab);
    case KeyName::other:
      break;
  }
  return {};
}

std::vector<std::string> keys_from_text(std::string_view text) {
  std::vector<std::string> keys;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127) keys.emplace_back(1, c);
  }
  return keys;
}

}  // namespace dh
