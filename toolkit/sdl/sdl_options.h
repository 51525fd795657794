// Window preferences a player can set without a command line, through the environment:
// DRIFTHAUL_SCALE (1 to 16), DRIFTHAUL_FULLSCREEN, DRIFTHAUL_SQUARE_PIXELS and
// DRIFTHAUL_INTEGER_SCALING (1/yes/on/true or 0/no/off/false). Anything else is ignored.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "toolkit/sdl/sdl_backend.h"

namespace dh::sdl {

// Returns the variable's value, or null when it is not set (std::getenv fits).
using EnvironmentLookup = std::function<const char*(const char*)>;

std::optional<bool> parse_switch(std::string_view text);

WindowOptions options_with_environment(WindowOptions options, const EnvironmentLookup& lookup);

}  // namespace dh::sdl
