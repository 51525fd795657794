// The program's icon, made from the ship tile: the desktop entry's icons (made at build time by
// assets/desktop/make_icon.cpp) and the window's own are the same picture.
#pragma once

#include <cstdint>
#include <vector>

namespace dh {

// A tile's palette indexes, row by row.
struct IconTile {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// size x size RGBA pixels: the tile scaled up by whole multiples with sharp pixels, centred on
// the square, its black (the space around the ship) transparent. std::invalid_argument when the
// square is smaller than the tile or the tile holds fewer pixels than it says.
std::vector<std::uint8_t> icon_rgba(const IconTile& tile, int size);

}  // namespace dh
