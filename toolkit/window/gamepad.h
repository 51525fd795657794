// A gamepad turned into what the game reads: keys in the key queue, and the pointer and left
// button of the backend's mouse. No SDL or browser here: each backend names the controls it sees.
//
// Where the game reads keys (the scan) the d-pad or the left stick gives the arrow keys, A the
// space bar and B Escape. On the mouse screens the d-pad walks the buttons (it first shows the
// highlight, as Tab does), A presses the highlighted button or, without a highlight, clicks at
// the pointer, B takes the screen's way back, and the left stick moves the pointer smoothly.
#pragma once

#include <array>

#include "toolkit/keyboard_nav.h"
#include "toolkit/window/input.h"
#include "toolkit/window/pointer.h"

namespace dh {

enum class PadControl { up, down, left, right, a, b };

// What a backend does with its own mouse after a pad's input.
struct PadPointer {
  int move_x = 0;  // screen pixels to move the pointer by
  int move_y = 0;
  bool press = false;    // the left button goes down
  bool release = false;  // and up
};

// A backend's mouse as a pad drives it: the pointer moves on the picture and A is the left
// button, let go by A alone. True when the pointer moved.
class PadMouse {
 public:
  bool apply(const PadPointer& moved, ScreenPoint& pointer, ButtonLatch& left);

 private:
  bool left_by_pad_ = false;
};

class GamepadTranslator {
 public:
  // A held direction repeats after kRepeatDelay, every kRepeatEvery (as a held key does).
  static constexpr double kRepeatDelay = 0.25;
  static constexpr double kRepeatEvery = 1.0 / 30.0;
  // The pointer's speed at full tilt, in screen pixels a second, and the tilt that counts.
  static constexpr double kPointerSpeed = 240.0;
  static constexpr double kDeadZone = 0.25;
  static constexpr double kStickAsDirection = 0.5;

  // navigator: tells the mouse screens from the others (none: every screen reads keys).
  explicit GamepadTranslator(const KeyboardNavigator* navigator) : navigator_(navigator) {}

  // A control pressed (down) or let go, at the steady time `now` in seconds.
  PadPointer control(PadControl control, bool down, double now);
  // The left stick's tilt, each axis from -1 to 1 (right and down positive).
  void stick(double x, double y) { stick_x_ = x, stick_y_ = y; }
  // Called at every wake: repeats held directions and moves the pointer by the stick.
  PadPointer advance(double now);
  // All controls let go (the pad was unplugged).
  void release_all();

 private:
  bool on_mouse_screen() const;
  void push_direction(int direction);
  bool held(int direction) const;

  const KeyboardNavigator* navigator_;
  std::array<bool, 4> pad_{};       // up, down, left, right on the d-pad
  std::array<bool, 4> was_held_{};  // as last advanced, d-pad or stick
  std::array<double, 4> next_repeat_{};
  double stick_x_ = 0.0;
  double stick_y_ = 0.0;
  double last_advance_ = -1.0;
  double carry_x_ = 0.0;  // the pointer's motion not yet a whole pixel
  double carry_y_ = 0.0;
  bool clicking_ = false;  // A is down as the left button
};

}  // namespace dh
