// The "crew member data" screen.
#pragma once

#include <vector>

#include "toolkit/buttons.h"

namespace dh {

void crew_screen();

// The heading, the six rows of figures (the game's) and "exit crew".
std::vector<Button> crew_buttons();

}  // namespace dh
