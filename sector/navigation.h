// Moving the ship within the sector, and docking.
#pragma once

#include <cstdint>

namespace dh {

// What the ship meets where it arrives, by the tile kind of its new cell. These are other
// rooms' screens, so the command screen hands them in; each does nothing for a kind it does not
// serve.
struct Arrival {
  void (*scan)(std::int16_t kind);   // rocks and the boss: the scan mode
  void (*trade)(std::int16_t kind);  // stations, moonbases and planets: their market
};

void navigate_screen(const Arrival& arrival);

}  // namespace dh
