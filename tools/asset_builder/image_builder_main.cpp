// Writes every image file of the game into OUT_DIR: the tiles from their text-art, the
// background band, the pictures and the logo from the generators.
//
//   image_builder ASSETS_DIR OUT_DIR
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_textart.h"

namespace fs = std::filesystem;
using namespace dh::art;

namespace {

// The tile files the game loads (two of its 19 tiles share "heal_t.img").
constexpr const char* kTileNames[] = {
    "blank_t",  "star_t", "rock_t", "moon_t", "plan_t", "stat_t", "ship_t", "rock2_t", "heal_t",
    "enemy1_t", "shd_t",  "arm_t",  "cre_t",  "pwr_t",  "fue_t",  "foo_t",  "amm_t",   "expl_t"};
constexpr int kTileSize = 15;

void write_tiles(const SpriteSet& tiles, const fs::path& out_dir) {
  for (const char* name : kTileNames) {
    const Sprite& tile = sprite_named(tiles, name);
    if (tile.width != kTileSize || tile.height != kTileSize || !tile.opaque()) {
      throw std::runtime_error(std::string("tile ") + name + " must be 15x15 with no clear pixel");
    }
    write_image_file(tile.canvas(), out_dir / (std::string(name) + ".img"));
  }
  if (tiles.size() != std::size(kTileNames)) {
    throw std::runtime_error("tiles.txt holds an image that the game does not load");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: image_builder ASSETS_DIR OUT_DIR\n";
    return 2;
  }
  try {
    const fs::path images = fs::path(argv[1]) / "images";
    const fs::path out_dir = argv[2];
    fs::create_directories(out_dir);
    const Key key = read_key(images / "key.txt");
    write_tiles(read_text_art(images / "tiles.txt", key), out_dir);
    const ArtSources sources{read_text_art(images / "sprites.txt", key),
                             read_text_art(images / "letters.txt", key)};
    for (const Picture& picture : all_pictures()) {
      write_image_file(picture.make(sources), out_dir / picture.file_name);
    }
  } catch (const std::exception& error) {
    std::cerr << "image_builder: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
