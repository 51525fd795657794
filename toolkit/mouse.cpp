#include "toolkit/mouse.h"

#include "toolkit/buttons.h"
#include "toolkit/platform.h"
#include "toolkit/sound.h"
#include "toolkit/text.h"

namespace dh {

void show_cursor() {
  backend().set_cursor_visible(true);
}
void hide_cursor() {
  backend().set_cursor_visible(false);
}

Pointer read_pointer() {
  const MouseReading reading = read_mouse();
  const std::int16_t raw_x = wrap16(reading.raw_x), raw_y = wrap16(reading.raw_y);
  Pointer pointer;
  pointer.mx = wrap16(floor_int(raw_x / 2.0) - 1);
  pointer.my = wrap16(raw_y - 1);
  pointer.left = reading.left;
  pointer.right = reading.right;
  return pointer;
}

Pointer read_and_release(bool& latch) {
  const Pointer pointer = read_pointer();
  if (latch && !pointer.left) latch = false;
  return pointer;
}

int take_press(const Pointer& pointer, bool& latch) {
  if (latch || !pointer.left) return 0;
  latch = true;
  const int slot = hit_test(pointer.mx, pointer.my);
  if (slot != 0) {
    hide_cursor();
    play_cue(kButtonCue);
  }
  return slot;
}

ClickPass poll_click(bool& latch) {
  ClickPass pass;
  pass.pointer = read_and_release(latch);
  pass.new_press = !latch && pass.pointer.left;
  pass.slot = take_press(pass.pointer, latch);
  if (pass.slot != 0) pass.label = click_registry.slots[pass.slot].label;
  return pass;
}

void pass_quiet_passes(int polls_per_pass) {
  rest_quiet_polls(quiet_polls_ahead(), polls_per_pass);
}

}  // namespace dh
