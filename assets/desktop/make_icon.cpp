// Makes the desktop icon from the game's own ship tile: the tile scaled up by whole multiples
// with sharp pixels, centred on a square, its black space left transparent.
//
//   make_icon SHIP_TILE_IMG SIZE OUT_PNG
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/palette.h"

namespace {

struct Tile {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indexes, row by row
};

// An image file: a 7-byte header, width x 8 and height as little-endian words, the pixels.
Tile read_tile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file + ": cannot be opened");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto word = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  if (bytes.size() < 11) throw std::runtime_error(file + ": too short for an image");
  Tile tile;
  tile.width = word(7) / 8;
  tile.height = word(9);
  const std::size_t count = static_cast<std::size_t>(tile.width) * tile.height;
  if (tile.width == 0 || tile.height == 0 || bytes.size() < 11 + count) {
    throw std::runtime_error(file + ": the image is cut short");
  }
  tile.pixels.assign(bytes.begin() + 11, bytes.begin() + 11 + static_cast<long>(count));
  return tile;
}

std::vector<std::uint8_t> icon_rgba(const Tile& tile, int size) {
  const int side = tile.width > tile.height ? tile.width : tile.height;
  const int scale = size / side;
  if (scale < 1) throw std::runtime_error("the icon is smaller than the tile");
  const int left = (size - tile.width * scale) / 2;
  const int top = (size - tile.height * scale) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  const auto& palette = dh::vga_palette();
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

void write_png(const std::string& file, int size, const std::vector<std::uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
    throw std::runtime_error(file + ": " + image.message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_icon SHIP_TILE_IMG SIZE OUT_PNG\n");
    return 2;
  }
  try {
    const int size = std::stoi(argv[2]);
    write_png(argv[3], size, icon_rgba(read_tile(argv[1]), size));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
