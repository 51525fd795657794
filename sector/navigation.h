// Moving the ship within the sector, and docking.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/buttons.h"

namespace dh {

// What the ship meets where it arrives, by the tile kind of its new cell. These are other
// rooms' screens, so the command screen hands them in; each does nothing for a kind it does not
// serve.
struct Arrival {
  void (*scan)(std::int16_t kind);   // rocks and the boss: the scan mode
  void (*trade)(std::int16_t kind);  // stations, moonbases and planets: their market
};

void navigate_screen(const Arrival& arrival);

// "cancle", then a marker on every cell in the engine's reach from the ship (game.xcor,
// game.ycor) that is not blank, row by row; a marker's label is its cell: " 3   5".
std::vector<Button> navigation_buttons();

}  // namespace dh
