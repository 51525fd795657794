// The game's entry: start-up, then the title pass until the program ends.
#pragma once

#include <vector>

#include "toolkit/buttons.h"

namespace dh {

void start_up();    // tile names, screen mode, map_file, tiles, font, item table
void title_pass();  // one pass: credits, logo, buttons, poll until a choice returns
void run_game();    // start_up, then title passes until ProgramEnd

// "new game", "load game", "exit game": drawn over the regions an earlier screen left, which
// keep their place in the hit test.
std::vector<Button> title_buttons();

}  // namespace dh
