// The research laboratory.
#pragma once

#include <vector>

#include "toolkit/buttons.h"

namespace dh {

void research_lab_screen();

// Each technology's button, cost line and level, then "exit lab"; the figures are the game's.
std::vector<Button> research_lab_buttons();

}  // namespace dh
