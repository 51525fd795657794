#include "toolkit/button_walk.h"

#include <algorithm>
#include <cstdlib>

namespace dh {

std::vector<WalkButton> walkable_buttons(const ClickRegistry& registry) {
  std::vector<WalkButton> buttons;
  const int last = std::min<int>(registry.button_count, kRegistrySlots);
  for (int slot = std::max<int>(registry.screen_first, 1); slot <= last; ++slot) {
    const ClickRegion& region = registry.slots[slot];
    const WalkButton button{slot, region.x, region.y, region.width, region.label};
    if (region.width <= 1) continue;  // nothing lies strictly inside it
    if (hit_test(registry, button.centre_x(), button.centre_y()) != slot) continue;
    buttons.push_back(button);
  }
  std::stable_sort(buttons.begin(), buttons.end(), [](const WalkButton& a, const WalkButton& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return buttons;
}

namespace {

// How far `to` lies in the arrow's direction from `from`, and how far across it; nothing when
// it does not lie that way.
std::optional<int> arrow_distance(const WalkButton& from, const WalkButton& to, WalkStep step) {
  const int dx = to.centre_x() - from.centre_x();
  const int dy = to.centre_y() - from.centre_y();
  int along = 0;
  int across = 0;
  switch (step) {
    case WalkStep::up:
      along = -dy, across = dx;
      break;
    case WalkStep::down:
      along = dy, across = dx;
      break;
    case WalkStep::left:
      along = -dx, across = dy;
      break;
    case WalkStep::right:
      along = dx, across = dy;
      break;
    case WalkStep::next:
    case WalkStep::previous:
      return std::nullopt;
  }
  if (along <= 0) return std::nullopt;
  // Straight on beats a little aside: a grid of cells is walked along its rows and columns.
  return along + 2 * std::abs(across);
}

}  // namespace

std::optional<std::size_t> walk(const std::vector<WalkButton>& buttons,
                                std::optional<std::size_t> from, WalkStep step) {
  if (buttons.empty()) return std::nullopt;
  const std::size_t count = buttons.size();
  if (!from || *from >= count) return step == WalkStep::previous ? count - 1 : 0;
  if (step == WalkStep::next) return (*from + 1) % count;
  if (step == WalkStep::previous) return (*from + count - 1) % count;
  std::optional<std::size_t> best;
  int best_distance = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<int> distance = arrow_distance(buttons[*from], buttons[i], step);
    if (distance && (!best || *distance < best_distance)) {
      best = i;
      best_distance = *distance;
    }
  }
  return best ? best : from;
}

void outline_button(Framebuffer& frame, const WalkButton& button) {
  const int left = button.x - 1, right = button.x + button.width + 1;
  const int top = button.y - 1, bottom = button.y + 9;
  const auto plot = [&frame](int x, int y) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
      frame.pixels[y * kScreenWidth + x] = kHighlightColour;
    }
  };
  for (int x = left; x <= right; ++x) {
    plot(x, top);
    plot(x, bottom);
  }
  for (int y = top; y <= bottom; ++y) {
    plot(left, y);
    plot(right, y);
  }
}

}  // namespace dh
