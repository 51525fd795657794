// The "cargo bay inventory" screen.
#pragma once

#include <vector>

#include "toolkit/buttons.h"

namespace dh {

void cargo_bay_screen();

// The heading, a row of figures for each hold (the game's) and "exit cargo".
std::vector<Button> cargo_bay_buttons();

}  // namespace dh
