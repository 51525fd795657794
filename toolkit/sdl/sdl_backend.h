// Runs a program in an SDL2 window. Only this folder includes SDL.
#pragma once

#include <functional>
#include <string>

namespace dh {

struct WindowOptions {
  std::string title = "Drifthaul";
  int scale = 4;                 // initial window size in multiples of 320x240 (or 320x200)
  bool fullscreen = false;       // borderless fullscreen at start
  bool square_pixels = false;    // 320x200 with square pixels instead of the 4:3 monitor shape
  bool integer_scaling = false;  // only whole multiples, no smooth final fit
};

// Opens the window (the options may be overridden from the environment: DRIFTHAUL_SCALE,
// DRIFTHAUL_FULLSCREEN, DRIFTHAUL_SQUARE_PIXELS, DRIFTHAUL_INTEGER_SCALING), installs the backend,
// runs program() and returns the exit status: 0 after a normal end (ProgramEnd or a closed window),
// 1 after a fatal error, which is shown in a message box as well as on standard error.
int run_in_window(const WindowOptions& options, const std::function<void()>& program);

}  // namespace dh
