// The single gateway to the mouse, and the polling pass every mouse-driven screen uses.
#pragma once

#include <cstdint>
#include <string>

namespace dh {

void show_cursor();
void hide_cursor();

// The backend's reading (raw_x two units per pixel column, raw_y pixel rows) turned into the
// game's pointer: mx = floor(raw_x / 2) - 1, my = raw_y - 1.
struct Pointer {
  std::int16_t mx = 0;
  std::int16_t my = 0;
  bool left = false;
  bool right = false;  // the right button, for screens that give it a meaning of their own
};
Pointer read_pointer();

// One pass of the click loop. The halves exist for screens that do work between them.
// read_and_release: reads the mouse and clears the latch when the left button is up.
Pointer read_and_release(bool& latch);
// take_press: on a new press (latch clear, left down) sets the latch and returns the hit slot;
// 0 when there is no new press or it hits nothing. On a hit the cursor is hidden and the
// button's sound plays.
int take_press(const Pointer& pointer, bool& latch);

struct ClickPass {
  Pointer pointer;
  int slot = 0;            // 0: an idle pass (no new press, or a press that hit nothing)
  bool new_press = false;  // the left button went down since the last pass (a hit or not)
  std::string label;       // the hit region's label
};
ClickPass poll_click(bool& latch);

// After a pass of a wait loop that polled polls_per_pass times, took no press and changed
// nothing else: the whole passes that read nothing new go at once.
void pass_quiet_passes(int polls_per_pass);

}  // namespace dh
