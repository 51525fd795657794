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
  options.gamepad = launch.window.gamepad;
  options.sound = {launch.options.mute, launch.options.sound_volume, launch.options.music_volume};
  if (launch.options.scale) {
    options.scale = *launch.options.scale;
  } else {
    options.width = launch.window.width;
    options.height = launch.window.height;
  }
  // The files lie where the program was started, before it enters its play directory.
  std::error_code error;
  options.session.program = launch.program.session;
  options.session.product = launch.program.product;
  if (launch.options.record)
    options.session.record_file = std::filesystem::absolute(*launch.options.record, error);
  if (launch.options.replay)
    options.session.replay_file = std::filesystem::absolute(*launch.options.replay, error);
  // Watching records nothing, so a --record given with --replay would silently do nothing.
  if (launch.options.record && launch.options.replay) {
    std::cerr << launch.program.name << ": --record is left out while --replay plays a recording\n";
  }
  options.on_close = [&launch](const WindowSettings& at_start, const WindowSettings& at_end) {
    finish_launch(launch, at_start, at_end, std::cerr);
  };
  return options;
}

}  // namespace dh
