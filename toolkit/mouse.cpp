#include "toolkit/mouse.h"

#include "toolkit/buttons.h"
#include "toolkit/platform.h"
#include "toolkit/text.h"

namespace dh {

void mouse_call(std::int16_t& function, std::int16_t& buttons, std::int16_t& raw_x,
                std::int16_t& raw_y, std::int16_t& left, std::int16_t& right, std::int16_t init) {
  // Under DOS init built the machine-code gateway to the driver; here the backend is called
  // directly and there is nothing to prepare.
  (void)init;
  switch (function) {
    case 1:
      backend().set_cursor_visible(true);
      break;
    case 2:
      backend().set_cursor_visible(false);
      break;
    case 3: {
      const MouseReading reading = backend().read_mouse();
      buttons = static_cast<std::int16_t>((reading.left ? 1 : 0) | (reading.right ? 2 : 0));
      raw_x = wrap16(reading.raw_x);
      raw_y = wrap16(reading.raw_y);
      break;
    }
    default:
      break;
  }
  left = (buttons & 1) != 0 ? -1 : 0;
  right = (buttons & 2) != 0 ? -1 : 0;
}

namespace {

void call_function(std::int16_t function, std::int16_t init) {
  std::int16_t buttons = 0, raw_x = 0, raw_y = 0, left = 0, right = 0;
  mouse_call(function, buttons, raw_x, raw_y, left, right, init);
}

}  // namespace

void show_cursor() {
  call_function(1, 0);
}
void hide_cursor() {
  call_function(2, 0);
}
void prepare_mouse_and_show_cursor() {
  call_function(1, 1);
}

Pointer read_pointer() {
  std::int16_t function = 3, buttons = 0, raw_x = 0, raw_y = 0, left = 0, right = 0;
  mouse_call(function, buttons, raw_x, raw_y, left, right, 0);
  Pointer pointer;
  pointer.mx = wrap16(floor_int(raw_x / 2.0) - 1);
  pointer.my = wrap16(raw_y - 1);
  pointer.left = left == -1;
  return pointer;
}

Pointer read_and_release(std::int16_t& latch) {
  const Pointer pointer = read_pointer();
  if (latch == 1 && !pointer.left) latch = 0;
  return pointer;
}

int take_press(const Pointer& pointer, std::int16_t& latch) {
  if (latch != 0 || !pointer.left) return 0;
  latch = 1;
  const int slot = hit_test(pointer.mx, pointer.my);
  if (slot != 0) hide_cursor();
  return slot;
}

ClickPass poll_click(std::int16_t& latch) {
  ClickPass pass;
  pass.pointer = read_and_release(latch);
  pass.slot = take_press(pass.pointer, latch);
  if (pass.slot != 0) pass.label = click_registry.slots[pass.slot].label;
  return pass;
}

}  // namespace dh
