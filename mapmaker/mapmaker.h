// The sector map editor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dh {

// What the editor keeps for the run: the grid, the cursor and the current map's name.
struct MapMakerState {
  std::array<std::int16_t, 100> cells{};  // cell(x, y) at (y - 1) * 10 + (x - 1)
  int x = 1;
  int y = 1;
  std::string map_name;

  std::int16_t& cell(int column, int row) { return cells[(row - 1) * 10 + (column - 1)]; }
};

// The file name for typed coordinates: "dh" + x + "_" + y + ".map", or "" when the
// coordinates would not make a plain file name in the working directory.
std::string map_file_name(const std::string& x, const std::string& y);

void run_mapmaker();

// A notice on the editor's message row, left until the screen is next drawn; unlike the
// editor's own messages it does not wait.
void mapmaker_notice(const std::string& text);

}  // namespace dh
