// Sector map files: what the game reads and the map maker writes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dh {

enum TileKind : std::int16_t {
  kBlank = 0,
  kStars = 1,
  kSmallRocks = 2,
  kMoonbase = 3,
  kPlanet = 4,
  kSpaceStation = 5,
  kLargeRocks = 6,
  kBoss = 7,
};

// map(x, y): x the column, y the row, both 1 to 10.
struct SectorMap {
  std::array<std::int16_t, 100> cells{};
  std::int16_t& at(int x, int y) { return cells[(y - 1) * 10 + (x - 1)]; }
  std::int16_t at(int x, int y) const { return cells[(y - 1) * 10 + (x - 1)]; }
};

// Reads the header line (at most 4096 characters) and 100 number items into a map, and nothing
// after the 100th; DataError names the file and line when it is missing, short, its header runs
// on, or it holds a value that does not fit 16 bits.
SectorMap read_sector_map(const std::string& file);

}  // namespace dh
