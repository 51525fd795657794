#include "tools/asset_builder/text_maps.h"

#include <sstream>
#include <stdexcept>

#include "tools/asset_builder/text_lines.h"

namespace dh::assets {
namespace {

// The header line a map maker save carries, with our credit.
const std::string kMapHeader =
    std::string(19, '-') + "drifthaul version 1 map maker : sector charts by the drifthaul crew";

void read_grid_row(const SourceLine& line, std::array<int, kSectorSize>& cells) {
  std::istringstream in(line.text);
  std::string token;
  int column = 0;
  while (in >> token) {
    // Tested before the store, so an eleventh token never writes past the array.
    if (column == kSectorSize) throw std::runtime_error(line.where + "more than 10 cells");
    // The size test keeps "12" from being read as tile kind 1.
    if (token.size() != 1 || token[0] < '0' || token[0] > '0' + kHighestTileKind) {
      throw std::runtime_error(line.where + "a cell is a tile kind from 0 to 7, found \"" + token +
                               "\"");
    }
    cells[column++] = token[0] - '0';
  }
  if (column != kSectorSize) throw std::runtime_error(line.where + "a row has 10 cells");
}

}  // namespace

SectorGrid read_sector_source(const std::filesystem::path& file) {
  const std::vector<SourceLine> lines = read_source_lines(file);
  // Notes and empty lines are already gone, so only grid rows are counted.
  if (lines.size() != kSectorSize) {
    throw std::runtime_error(file.string() + ": a sector has 10 rows, found " +
                             std::to_string(lines.size()));
  }
  SectorGrid grid{};
  for (int row = 0; row < kSectorSize; ++row) read_grid_row(lines[row], grid[row]);
  return grid;
}

void check_no_stranding(const SectorGrid& grid, const std::string& name) {
  for (int row = 0; row < kSectorSize; ++row) {
    for (int column = 0; column < kSectorSize; ++column) {
      bool reachable = false;
      for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
          // The bounds come before grid[r][c]: for the corner cell (0, 0), r and c start at -1 and
          // just four cells are read.
          if (r >= 0 && r < kSectorSize && c >= 0 && c < kSectorSize && grid[r][c] != 0) {
            reachable = true;
          }
        }
      }
      if (!reachable) {
        throw std::runtime_error(name + ": a ship arriving at column " +
                                 std::to_string(column + 1) + ", row " + std::to_string(row + 1) +
                                 " would have nowhere to go");
      }
    }
  }
}

std::string printed_map(const SectorGrid& grid) {
  std::string text = kMapHeader + "\r\n";
  for (const auto& cells : grid) {
    for (int value : cells) text += " " + std::to_string(value) + " \r\n";
  }
  return text;
}

}  // namespace dh::assets
