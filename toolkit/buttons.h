// Labelled boxes, the click registry and the hit test.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dh {

struct ClickRegion {
  std::int16_t x = 0;
  std::int16_t y = 0;      // the y passed to draw_button plus 1
  std::int16_t width = 0;  // the width passed to draw_button plus 4
  std::string label;
};

inline constexpr int kRegistrySlots = 300;

// Slot 0 is never used; valid entries are slots 1 to button_count in registration order.
struct ClickRegistry {
  std::int16_t button_count = 0;
  // The first slot of the screen now shown; those before it were left by an earlier screen.
  std::int16_t screen_first = 1;
  std::array<ClickRegion, kRegistrySlots + 1> slots{};
};

extern ClickRegistry click_registry;

void empty_registry();
// The buttons registered from now on are the screen's own; those already there stay hit-tested.
void begin_screen_buttons();

inline constexpr std::int16_t kStyleTextOnly = -2;
inline constexpr std::int16_t kStyleMarker = -3;

// The adjusted values draw_button leaves in its caller's variables.
struct ButtonBox {
  std::int16_t x;
  std::int16_t y;      // y + 1
  std::int16_t width;  // width + 4
};

// Note the order: y first, then x. Style -2 draws the label only, -3 a marker circle, any
// colour index a box with a bevel. With register_region 1 the region is entered in the
// registry whatever the style; past slot 300 it is refused and the registry is unchanged.
ButtonBox draw_button(std::int16_t y, std::int16_t x, std::int16_t width, const std::string& label,
                      std::int16_t style, std::int16_t text_colour, bool register_region);

// The first slot i with x < mx < x + width and y < my < y + 10, or 0.
int hit_test(const ClickRegistry& registry, std::int16_t mx, std::int16_t my);
inline int hit_test(std::int16_t mx, std::int16_t my) {
  return hit_test(click_registry, mx, my);
}

}  // namespace dh
