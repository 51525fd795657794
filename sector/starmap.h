// The starmap panel and hyperspace jumps between the 5x5 sectors.
#pragma once

namespace dh {

enum class StarmapMode {
  preview,  // the map beside the command column
  jump,     // the map, then a choice of the next sector or "cancle"
};

void starmap_screen(StarmapMode mode);
void hyperspace_effect();  // ">> Entering Hyperspace." for one second

}  // namespace dh
