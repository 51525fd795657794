// Gamepads through SDL's game-controller API: plugged in and out at any time, named by SDL's
// mapping database, and turned into the controls GamepadTranslator knows.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "toolkit/window/gamepad.h"

namespace dh::sdl {

// A control pressed or let go, or the left stick's tilt.
struct PadEvent {
  enum class Kind { none, control, stick, unplugged } kind = Kind::none;
  PadControl control = PadControl::a;
  bool down = false;
  double x = 0.0;
  double y = 0.0;
};

class SdlGamepads {
 public:
  // Opens the game-controller subsystem; without it (or when off) no pad is seen.
  explicit SdlGamepads(bool wanted);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // What an event means for the pads; opens and closes pads as they come and go.
  PadEvent read(const SDL_Event& event);

 private:
  bool open_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  double stick_x_ = 0.0;
  double stick_y_ = 0.0;
};

}  // namespace dh::sdl
