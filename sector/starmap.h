// The starmap panel and hyperspace jumps between the 5x5 sectors.
#pragma once

#include <vector>

#include "toolkit/buttons.h"

namespace dh {

enum class StarmapMode {
  preview,  // the map beside the command column
  jump,     // the map, then a choice of the next sector or "cancle"
};

void starmap_screen(StarmapMode mode);
void hyperspace_effect();  // ">> Entering Hyperspace." for one second

// The jump choices: "cancle", then a marker on each sector beside the ship's (game.map_file),
// labelled "4_3".
std::vector<Button> jump_buttons();

}  // namespace dh
