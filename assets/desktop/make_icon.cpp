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

#include "toolkit/window/icon.h"

namespace {

// An image file: a 7-byte header, width x 8 and height as little-endian words, the pixels.
dh::IconTile read_tile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file + ": cannot be opened");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto word = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  if (bytes.size() < 11) throw std::runtime_error(file + ": too short for an image");
  dh::IconTile tile;
  tile.width = word(7) / 8;
  tile.height = word(9);
  const std::size_t count = static_cast<std::size_t>(tile.width) * tile.height;
  if (tile.width == 0 || tile.height == 0 || bytes.size() < 11 + count) {
    throw std::runtime_error(file + ": the image is cut short");
  }
  tile.pixels.assign(bytes.begin() + 11, bytes.begin() + 11 + static_cast<long>(count));
  return tile;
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
    write_png(argv[3], size, dh::icon_rgba(read_tile(argv[1]), size));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_icon: %s\n", error.what());
    return 1;
  }
  return 0;
}
