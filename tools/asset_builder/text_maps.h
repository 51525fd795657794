// The 25 sector maps DH<column>_<row>.MAP, from 10x10 digit grids in assets/maps.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace dh::assets {

inline constexpr int kSectorSize = 10;
inline constexpr int kStarmapSize = 5;
inline constexpr int kHighestTileKind = 7;  // boss

// cells[row][column], both from 0.
using SectorGrid = std::array<std::array<int, kSectorSize>, kSectorSize>;

// Ten lines of ten tile kinds (0 to 7) separated by blanks, notes starting with ';'.
// Throws std::runtime_error naming the file and line.
SectorGrid read_sector_source(const std::filesystem::path& file);

// A hyperspace jump keeps the ship's column and row, so every cell needs a non-blank cell
// within one column and one row of it (itself included), or a ship could arrive stranded.
// Throws std::runtime_error naming the first stranded cell.
void check_no_stranding(const SectorGrid& grid, const std::string& name);

// The map maker's printed form: its header line, then each value as " D " on its own line,
// row by row; CR LF line ends.
std::string printed_map(const SectorGrid& grid);

}  // namespace dh::assets
