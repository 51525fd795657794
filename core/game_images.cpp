#include "core/game_images.h"

#include "toolkit/platform.h"

namespace dh {

const ImageUse kTileUse{197 * 4, 0, 0, kScreenWidth, kScreenHeight};
// The band is repeated down to y 181, so it may be at most 19 rows high.
const ImageUse kBackgroundUse{(1740 + 1) * 4, 75, 11, 245, 19};
const ImageUse kPictureUse{(9600 + 1) * 2, 85, 30, 235, 170};
const ImageUse kLogoUse{(180 * 125 + 1) * 4, 72, 28, 248, 172};

std::array<std::string, kTileCount> tile_file_names;
TileSet tiles;

void fill_tile_file_names() {
  tile_file_names = {"blank_t.img", "star_t.img", "rock_t.img",  "moon_t.img", "plan_t.img",
                     "stat_t.img",  "ship_t.img", "rock2_t.img", "heal_t.img", "enemy1_t.img",
                     "heal_t.img",  "shd_t.img",  "arm_t.img",   "cre_t.img",  "pwr_t.img",
                     "fue_t.img",   "foo_t.img",  "amm_t.img",   "expl_t.img"};
}

void load_tiles() {
  for (int i = 0; i < kTileCount; ++i) {
    const ImageBuffer file_image = load_image_file(tile_file_names[i], kTileUse);
    put_image(0, 0, file_image, PutAction::opaque);
    tiles.images[i] = capture_image(0, 0, 14, 14);
    clear_screen();
  }
}

const ImageBuffer& tile_image(const std::string& file_name) {
  for (int i = 0; i < kTileCount; ++i) {
    if (tile_file_names[i] == file_name) return tiles.images[i];
  }
  throw DataError(file_name + ": not a tile of the tile set");
}

void draw_background() {
  const ImageBuffer band = load_image_file("back_t.img", kBackgroundUse);
  for (int i = 0; i <= 170; i += 10) put_image(75, 11 + i, band, PutAction::opaque);
}

void show_picture(const std::string& file) {
  const ImageBuffer picture = load_image_file(file, kPictureUse);
  put_image(85, 30, picture, PutAction::opaque);
}

ImageBuffer window_icon_image() {
  return load_image_file("ship_t.img", kTileUse);
}

}  // namespace dh
