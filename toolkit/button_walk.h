// The buttons of the screen now shown, as the keyboard (and a gamepad's d-pad) walks them:
// read from the click registry, in reading order, each pressed by a click at its centre.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/buttons.h"
#include "toolkit/screen.h"

namespace dh {

struct WalkButton {
  int slot = 0;  // in the click registry
  std::int16_t x = 0;
  std::int16_t y = 0;  // the registered rows: y + 1 to y + 9 are hit
  std::int16_t width = 0;
  std::string label;
  // The game's pointer that clicks it: the middle of its hit area.
  std::int16_t centre_x() const { return static_cast<std::int16_t>(x + width / 2); }
  std::int16_t centre_y() const { return static_cast<std::int16_t>(y + 5); }
  bool operator==(const WalkButton&) const = default;
};

// The current screen's buttons (from screen_first on) that a click at their centre presses —
// a region hidden under an earlier one is left out — top to bottom, then left to right.
std::vector<WalkButton> walkable_buttons(const ClickRegistry& registry);

enum class WalkStep { next, previous, up, down, left, right };

// The index of the button a step leads to from `from` (none yet: the first for next and the
// arrows, the last for previous). next and previous go round in reading order; an arrow goes to
// the nearest button whose centre lies that way, and stays when there is none.
std::optional<std::size_t> walk(const std::vector<WalkButton>& buttons,
                                std::optional<std::size_t> from, WalkStep step);

// The highlight a backend lays over its copy of the picture: a yellow frame one pixel outside
// the button's drawn box, cut off at the picture's edges.
inline constexpr std::uint8_t kHighlightColour = 14;
void outline_button(Framebuffer& frame, const WalkButton& button);

}  // namespace dh
