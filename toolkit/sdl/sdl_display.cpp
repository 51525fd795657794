/*
 * Chooses an SDL video driver from environment variables, read through a lookup the caller
 * supplies. The plan made by plan_display is later passed to unreachable_display, which words the
 * failure to suit the driver that was planned.
 */
#include "toolkit/sdl/sdl_display.h"

namespace dh::sdl {

namespace {

// Unset and empty variables count the same, and no std::string is built from a null pointer.
std::string named(const Environment& environment, const char* variable) {
  const char* value = environment(variable);
  return value != nullptr ? value : "";
}

}  // namespace

DisplayPlan plan_display(const Environment& environment) {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
  // Tested first, so a driver named by the player wins even when no display is named.
  if (!named(environment, "SDL_VIDEODRIVER").empty()) return {};
  const bool x11 = !named(environment, "DISPLAY").empty();
  const bool wayland = !named(environment, "WAYLAND_DISPLAY").empty();
  if (x11 && wayland) return {};
  if (x11) return {"x11", ""};
  if (wayland) return {"wayland", ""};
  return {"",
          "No display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set): start "
          "the program from a terminal of your desktop session."};
#else
  (void)environment;
  return {};
#endif
}

std::string unreachable_display(const DisplayPlan& plan, const Environment& environment) {
  if (plan.video_driver == "x11") {
    return "Cannot open the display \"" + named(environment, "DISPLAY") +
           "\" that DISPLAY names: is its X server running, and may you use it?";
  }
  if (plan.video_driver == "wayland") {
    return "Cannot connect to the Wayland display \"" + named(environment, "WAYLAND_DISPLAY") +
           "\" that WAYLAND_DISPLAY names: is its compositor running?";
  }
  // Reached when the plan left the driver to SDL, so no single variable can be blamed.
  return "No display to show the window on: start the program from a terminal of your desktop "
         "session.";
}

}  // namespace dh::sdl
