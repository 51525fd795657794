#include "toolkit/window/icon.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "toolkit/palette.h"

namespace dh {

std::vector<std::uint8_t> icon_rgba(const IconTile& tile, int size) {
  const int side = std::max(tile.width, tile.height);
  if (side < 1 || size < side) throw std::invalid_argument("the icon is smaller than the tile");
  if (tile.pixels.size() < static_cast<std::size_t>(tile.width) * tile.height) {
    throw std::invalid_argument("the tile is cut short");
  }
  const int scale = size / side;
  const int left = (size - tile.width * scale) / 2;
  const int top = (size - tile.height * scale) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  const auto& palette = vga_palette();
  for (int y = 0; y < tile.height * scale; ++y) {
    for (int x = 0; x < tile.width * scale; ++x) {
      const std::uint8_t index = tile.pixels[(y / scale) * tile.width + x / scale];
      if (index == 0) continue;  // the black of space
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(top + y) * size + left + x) * 4];
      out[0] = palette[index].r;
      out[1] = palette[index].g;
      out[2] = palette[index].b;
      out[3] = 255;
    }
  }
  return rgba;
}

}  // namespace dh
