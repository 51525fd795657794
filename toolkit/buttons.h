// Labelled boxes, the click registry and the hit test.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace dh {

struct ClickRegion {
  std::int16_t x = 0;
  std::int16_t y = 0;      // the button's y plus 1
  std::int16_t width = 0;  // its width plus 4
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

// A button as a screen lays it out: its box is drawn and hit from the row below y, four pixels
// wider than width (the screens' coordinates are written in those terms).
struct Button {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::string label{};
  // -2 (kStyleTextOnly) draws the label only, -3 (kStyleMarker) a marker circle, any colour
  // index a box of that colour with a bevel.
  std::int16_t style = 0;
  std::int16_t text_colour = 15;
  // Entered in the click registry whatever the style; past slot 300 it is refused and the
  // registry is unchanged.
  bool clickable = false;
};

// The box a button is drawn in, the area a click presses: one row down, four pixels wider.
struct ButtonBox {
  std::int16_t x;
  std::int16_t y;      // y + 1
  std::int16_t width;  // width + 4
};

// Draws the button and, when it is clickable, registers its box; returns the box.
ButtonBox draw_button(const Button& button);
// In table order, which is also the order of their slots in the registry.
void draw_buttons(std::span<const Button> buttons);

// Whether a click at (mx, my) presses the region: x < mx < x + width and y < my < y + 10.
bool region_contains(const ClickRegion& region, std::int16_t mx, std::int16_t my);

// The first slot whose region contains the click, or 0.
int hit_test(const ClickRegistry& registry, std::int16_t mx, std::int16_t my);
inline int hit_test(std::int16_t mx, std::int16_t my) {
  return hit_test(click_registry, mx, my);
}

}  // namespace dh
