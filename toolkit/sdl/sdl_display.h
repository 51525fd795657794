// Which display the window opens on, decided from the environment before SDL is asked: SDL's
// own search prints other drivers' noise (such as "XDG_RUNTIME_DIR is invalid") and ends in
// drivers that show nothing. No SDL here.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace dh::sdl {

// There is no display to open a window on, or the one named cannot be reached. The message is
// one line for the player.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Environment = std::function<const char*(const char*)>;

struct DisplayPlan {
  std::string video_driver;  // the SDL video driver to use, or "" to let SDL choose
  std::string missing;       // when not empty: there is no display, and this says so
};

// On desktops of X11 and Wayland: the driver of the one display named (x11 for DISPLAY alone,
// wayland for WAYLAND_DISPLAY alone), SDL's choice when both are named or SDL_VIDEODRIVER is
// set, and a message when none is. Elsewhere SDL always chooses.
DisplayPlan plan_display(const Environment& environment);

// The message when the planned display could not be opened.
std::string unreachable_display(const DisplayPlan& plan, const Environment& environment);

}  // namespace dh::sdl
