#include <iostream>

#include "toolkit/sdl/sdl_backend.h"

namespace dh {

WindowOptions window_options(const Launch& launch) {
  WindowOptions options;
  options.title = launch.program.title;
  options.fullscreen = launch.window.fullscreen;
  options.square_pixels = launch.window.square_pixels;
  options.integer_scaling = launch.options.integer_scaling;
  options.pause_unfocused = launch.options.pause_unfocused;
  if (launch.options.scale) {
    options.scale = *launch.options.scale;
  } else {
    options.width = launch.window.width;
    options.height = launch.window.height;
  }
  options.on_close = [&launch](const WindowSettings& at_start, const WindowSettings& at_end) {
    finish_launch(launch, at_start, at_end, std::cerr);
  };
  return options;
}

}  // namespace dh
