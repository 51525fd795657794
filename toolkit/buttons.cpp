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

ButtonBox draw_button(std::int16_t y, std::int16_t x, std::int16_t width, const std::string& label,
                      std::int16_t style, std::int16_t text_colour, bool register_region) {
  width = wrap16(width + 4);
  y = wrap16(y + 1);
  if (register_region && click_registry.button_count >= 0 &&
      click_registry.button_count < kRegistrySlots) {
    ClickRegion& region = click_registry.slots[++click_registry.button_count];
    region.x = x;
    region.y = y;
    region.width = width;
    region.label = label;
  }
  if (style == kStyleTextOnly) {
    draw_text(label, wrap16(x + 3), y, text_colour);
  } else if (style == kStyleMarker) {
    draw_circle(x + 4, y + 4, 1, 53);
  } else if (style >= 0 && style <= 255) {
    fill_box(x, y, x + width, y + 8, style);
    draw_box(x, y, x + width, y + 8, 21);
    draw_line(x, y, x + width, y, 26);
    draw_line(x, y, x, y + 8, 26);
    draw_text(label, wrap16(x + 3), y, text_colour);
  }
  return {x, y, width};
}

int hit_test(const ClickRegistry& registry, std::int16_t mx, std::int16_t my) {
  const int count = registry.button_count;
  for (int i = 1; i <= count && i <= kRegistrySlots; ++i) {
    const ClickRegion& region = registry.slots[i];
    if (region.x < mx && mx < region.x + region.width && region.y < my && my < region.y + 10) {
      return i;
    }
  }
  return 0;
}

}  // namespace dh
