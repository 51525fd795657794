// The game's images: where each kind of image file is put, the tile set, the background band
// and the pictures.
#pragma once

#include <array>
#include <string>

#include "toolkit/images.h"
#include "toolkit/screen.h"

namespace dh {

extern const ImageUse kTileUse;        // 788 bytes, at (0, 0)
extern const ImageUse kBackgroundUse;  // (1740 + 1) x 4 bytes, at (75, 11)
extern const ImageUse kPictureUse;     // (9600 + 1) x 2 bytes, at (85, 30)
extern const ImageUse kLogoUse;        // (180 x 125 + 1) x 4 bytes, at (72, 28)

inline constexpr int kTileCount = 19;
// The tile file name table, filled at start-up; tile i (1 to 19) is entry i - 1.
extern std::array<std::string, kTileCount> tile_file_names;
void fill_tile_file_names();

struct TileSet {
  std::array<ImageBuffer, kTileCount> images{};
};
extern TileSet tiles;

// For each tile: load, copy to (0, 0), capture (0,0)-(14,14), clear the screen.
void load_tiles();
// The tile image loaded from the named file ("ship_t.img"); DataError for an unknown name.
const ImageBuffer& tile_image(const std::string& file_name);

void draw_background();                      // "back_t.img" down x 75, y 11 to 190
void show_picture(const std::string& file);  // at (85, 30)

// The window's icon: the ship tile of the data the program plays with; DataError without it.
ImageBuffer window_icon_image();

}  // namespace dh
