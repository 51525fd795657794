#include "toolkit/window/gamepad.h"

#include <algorithm>
#include <cmath>

#include "toolkit/platform.h"

namespace dh {

namespace {

const std::string* const kArrows[4] = {&kKeyUp, &kKeyDown, &kKeyLeft, &kKeyRight};

// The tilt past the dead zone, scaled back to 0..1 and kept gentle near the middle.
double tilt(double axis) {
  const double size = std::abs(axis);
  if (size <= GamepadTranslator::kDeadZone) return 0.0;
  const double scaled =
      std::min(1.0, (size - GamepadTranslator::kDeadZone) / (1.0 - GamepadTranslator::kDeadZone));
  return std::copysign(scaled * scaled, axis);
}

}  // namespace

bool PadMouse::apply(const PadPointer& moved, ScreenPoint& pointer, ButtonLatch& left) {
  if (moved.press) {
    left.press();
    left_by_pad_ = true;
  }
  if (moved.release && left_by_pad_) {
    left.release();
    left_by_pad_ = false;
  }
  if (moved.move_x == 0 && moved.move_y == 0) return false;
  pointer = {std::clamp(pointer.column + moved.move_x, 0, kScreenWidth - 1),
             std::clamp(pointer.row + moved.move_y, 0, kScreenHeight - 1)};
  return true;
}

bool GamepadTranslator::on_mouse_screen() const {
  return navigator_ != nullptr && navigator_->on_mouse_screen();
}

// On a mouse screen the first step only shows the highlight, as Tab does.
void GamepadTranslator::push_direction(int direction) {
  if (on_mouse_screen() && !navigator_->showing()) {
    key_queue().push(kKeyTab);
  } else {
    key_queue().push(*kArrows[direction]);
  }
}

// The stick counts as a d-pad only where the game reads keys; elsewhere it moves the pointer.
bool GamepadTranslator::held(int direction) const {
  if (pad_[direction]) return true;
  if (on_mouse_screen()) return false;
  const bool vertical = std::abs(stick_y_) >= std::abs(stick_x_);
  switch (direction) {
    case 0:
      return vertical && stick_y_ <= -kStickAsDirection;
    case 1:
      return vertical && stick_y_ >= kStickAsDirection;
    case 2:
      return !vertical && stick_x_ <= -kStickAsDirection;
    default:
      return !vertical && stick_x_ >= kStickAsDirection;
  }
}

PadPointer GamepadTranslator::control(PadControl control, bool down, double now) {
  PadPointer pointer;
  switch (control) {
    case PadControl::up:
    case PadControl::down:
    case PadControl::left:
    case PadControl::right:
      pad_[static_cast<int>(control)] = down;
      return advance(now);
    case PadControl::a:
      if (!down) {
        pointer.release = clicking_;
        clicking_ = false;
      } else if (on_mouse_screen() && !navigator_->showing()) {
        pointer.press = clicking_ = true;
      } else {
        key_queue().push(" ");
      }
      return pointer;
    case PadControl::b:
      if (!down) return pointer;
      if (!on_mouse_screen()) {
        key_queue().push(kKeyEscape);
      } else if (navigator_->has_way_back()) {
        if (!navigator_->showing()) key_queue().push(kKeyTab);
        key_queue().push(kKeyEscape);
      }
      return pointer;
  }
  return pointer;
}

PadPointer GamepadTranslator::advance(double now) {
  for (int direction = 0; direction < 4; ++direction) {
    const bool is_held = held(direction);
    if (is_held && !was_held_[direction]) {
      push_direction(direction);
      next_repeat_[direction] = now + kRepeatDelay;
    } else if (is_held) {
      for (int n = 0; now >= next_repeat_[direction] && n < 4; ++n) {
        push_direction(direction);
        next_repeat_[direction] += kRepeatEvery;
      }
      if (now >= next_repeat_[direction]) next_repeat_[direction] = now + kRepeatEvery;
    }
    was_held_[direction] = is_held;
  }
  PadPointer pointer;
  const double elapsed = last_advance_ < 0.0 ? 0.0 : std::min(now - last_advance_, 0.1);
  last_advance_ = now;
  if (on_mouse_screen() && elapsed > 0.0) {
    carry_x_ += tilt(stick_x_) * kPointerSpeed * elapsed;
    carry_y_ += tilt(stick_y_) * kPointerSpeed * elapsed;
    pointer.move_x = static_cast<int>(carry_x_);
    pointer.move_y = static_cast<int>(carry_y_);
    carry_x_ -= pointer.move_x;
    carry_y_ -= pointer.move_y;
  }
  return pointer;
}

void GamepadTranslator::release_all() {
  pad_ = {};
  was_held_ = {};
  stick_x_ = stick_y_ = 0.0;
  clicking_ = false;
}

}  // namespace dh
