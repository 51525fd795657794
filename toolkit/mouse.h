// The single gateway to the mouse, and the polling pass every mouse-driven screen uses.
#pragma once

#include <cstdint>
#include <string>

namespace dh {

// Driver functions 1 show cursor, 2 hide cursor, 3 read position and buttons. With init 1
// the mouse access is prepared first. After function 3, buttons holds bit 0 left and bit 1
// right, raw_x two units per pixel column, raw_y pixel rows; left and right become -1 or 0.
void mouse_call(std::int16_t& function, std::int16_t& buttons, std::int16_t& raw_x,
                std::int16_t& raw_y, std::int16_t& left, std::int16_t& right, std::int16_t init);

void show_cursor();                    // function 1
void hide_cursor();                    // function 2
void prepare_mouse_and_show_cursor();  // function 1 with init 1

// Function 3 turned into the game's pointer: mx = floor(raw_x / 2) - 1, my = raw_y - 1.
struct Pointer {
  std::int16_t mx = 0;
  std::int16_t my = 0;
  bool left = false;
};
Pointer read_pointer();

// One pass of the click loop. The halves exist for screens that do work between them.
// read_and_release: reads the mouse and sets the latch to 0 when the left button is up.
Pointer read_and_release(std::int16_t& latch);
// take_press: on a new press (latch 0, left down) sets the latch and returns the hit slot;
// 0 when there is no new press or it hits nothing. On a hit the cursor is hidden.
int take_press(const Pointer& pointer, std::int16_t& latch);

struct ClickPass {
  Pointer pointer;
  int slot = 0;       // 0: an idle pass (no new press, or a press that hit nothing)
  std::string label;  // the hit region's label
};
ClickPass poll_click(std::int16_t& latch);

}  // namespace dh
