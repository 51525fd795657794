#include "toolkit/sdl/sdl_options.h"

#include <charconv>
#include <iostream>
#include <string>

namespace dh::sdl {

namespace {

constexpr int kLargestScale = 16;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

void apply_switch(const EnvironmentLookup& lookup, const char* name, bool& field) {
  const char* value = lookup(name);
  if (value == nullptr) return;
  if (const std::optional<bool> on = parse_switch(value)) field = *on;
}

}  // namespace

std::optional<bool> parse_switch(std::string_view text) {
  const std::string word = lower(text);
  for (const char* yes : {"1", "yes", "on", "true"}) {
    if (word == yes) return true;
  }
  for (const char* no : {"0", "no", "off", "false"}) {
    if (word == no) return false;
  }
  return std::nullopt;
}

WindowOptions options_with_environment(WindowOptions options, const EnvironmentLookup& lookup) {
  if (const char* scale = lookup("DRIFTHAUL_SCALE")) {
    const std::string_view text(scale);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= 1 &&
        value <= kLargestScale) {
      options.scale = value;
      options.width = 0;
      options.height = 0;
    }
  }
  apply_switch(lookup, "DRIFTHAUL_FULLSCREEN", options.fullscreen);
  apply_switch(lookup, "DRIFTHAUL_SQUARE_PIXELS", options.square_pixels);
  apply_switch(lookup, "DRIFTHAUL_INTEGER_SCALING", options.integer_scaling);
  return options;
}

}  // namespace dh::sdl

namespace dh {

WindowOptions window_options(const Launch& launch) {
  WindowOptions options;
  options.title = launch.program.title;
  options.fullscreen = launch.window.fullscreen;
  options.square_pixels = launch.window.square_pixels;
  options.integer_scaling = launch.command_line.integer_scaling;
  options.pause_unfocused = launch.command_line.pause_unfocused;
  if (launch.command_line.scale) {
    options.scale = *launch.command_line.scale;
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
