#include "toolkit/buttons.h"

#include "toolkit/font.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

ClickRegistry click_registry;

void empty_registry() {
  click_registry.button_count = 0;
  click_registry.screen_first = 1;
}

void begin_screen_buttons() {
  click_registry.screen_first = static_cast<std::int16_t>(click_registry.button_count + 1);
}

ButtonBox draw_button(const Button& button) {
  const ButtonBox box{button.x, wrap16(button.y + 1), wrap16(button.width + 4)};
  const auto [x, y, width] = box;
  if (button.clickable && click_registry.button_count >= 0 &&
      click_registry.button_count < kRegistrySlots) {
    ClickRegion& region = click_registry.slots[++click_registry.button_count];
    region.x = x;
    region.y = y;
    region.width = width;
    region.label = button.label;
  }
  const std::int16_t style = button.style;
  if (style == kStyleTextOnly) {
    draw_text(button.label, wrap16(x + 3), y, button.text_colour);
  } else if (style == kStyleMarker) {
    draw_circle(x + 4, y + 4, 1, 53);
  } else if (style >= 0 && style <= 255) {
    fill_box(x, y, x + width, y + 8, style);
    draw_box(x, y, x + width, y + 8, 21);
    draw_line(x, y, x + width, y, 26);
    draw_line(x, y, x, y + 8, 26);
    draw_text(button.label, wrap16(x + 3), y, button.text_colour);
  }
  return box;
}

void draw_buttons(std::span<const Button> buttons) {
  for (const Button& button : buttons) draw_button(button);
}

bool region_contains(const ClickRegion& region, std::int16_t mx, std::int16_t my) {
  return region.x < mx && mx < region.x + region.width && region.y < my && my < region.y + 10;
}

int hit_test(const ClickRegistry& registry, std::int16_t mx, std::int16_t my) {
  const int count = registry.button_count;
  for (int i = 1; i <= count && i <= kRegistrySlots; ++i) {
    if (region_contains(registry.slots[i], mx, my)) return i;
  }
  return 0;
}

}  // namespace dh
