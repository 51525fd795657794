#include "toolkit/sdl/sdl_gamepad.h"

#include <iostream>

namespace dh::sdl {

namespace {

std::optional<PadControl> control_of(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadControl::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadControl::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadControl::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadControl::right;
    case SDL_CONTROLLER_BUTTON_A:  // the bottom face button, whatever its print
      return PadControl::a;
    case SDL_CONTROLLER_BUTTON_B:
      return PadControl::b;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlGamepads::SdlGamepads(bool wanted) {
  if (!wanted) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "no gamepads: " << SDL_GetError() << '\n';
    return;
  }
  open_ = true;  // the pads plugged in already arrive as added events
}

SdlGamepads::~SdlGamepads() {
  for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadEvent SdlGamepads::read(const SDL_Event& event) {
  PadEvent out;
  if (!open_) return out;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto found = pads_.find(event.cdevice.which); found != pads_.end()) {
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
        out.kind = PadEvent::Kind::unplugged;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const std::optional<PadControl> control = control_of(event.cbutton.button)) {
        out = {PadEvent::Kind::control, *control, event.type == SDL_CONTROLLERBUTTONDOWN};
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_x_ = event.caxis.value / 32767.0;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_y_ = event.caxis.value / 32767.0;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
          event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        out.kind = PadEvent::Kind::stick;
        out.x = stick_x_;
        out.y = stick_y_;
      }
      break;
    default:
      break;
  }
  return out;
}

}  // namespace dh::sdl
