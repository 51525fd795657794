/*
 * Loads image files, checks them against the buffer and screen place of their use, and draws them
 * or keeps them as tiles. A file that breaks a limit raises DataError before any of it is drawn.
 * The tile names must be filled in before load_tiles, and that must run before tile_image.
 * load_tiles draws on the screen and leaves it cleared, so it has to come before anything that
 * should stay visible.
 */
#include "toolkit/images.h"

#include <algorithm>

#include "toolkit/files.h"
#include "toolkit/platform.h"

namespace dh {

const ImageUse kTileUse{197 * 4, 0, 0, kScreenWidth, kScreenHeight};
// The band is repeated down to y 181, so it may be at most 19 rows high.
const ImageUse kBackgroundUse{(1740 + 1) * 4, 75, 11, 245, 19};
// The largest sizes reach the same right and bottom edges from each place: 85 + 235 and 72 + 248
// are 320, 30 + 170 and 28 + 172 are 200.
const ImageUse kPictureUse{(9600 + 1) * 2, 85, 30, 235, 170};
const ImageUse kLogoUse{(180 * 125 + 1) * 4, 72, 28, 248, 172};

std::array<std::string, kTileCount> tile_file_names;
TileSet tiles;

namespace {

constexpr std::size_t kHeaderBytes = 7;

// Low byte first: 0x10 followed by 0x03 is 0x0310, or 784. The caller makes sure both bytes exist.
std::uint16_t word_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

ImageBuffer load_image_file(const std::string& file_name, const ImageUse& use) {
  // n is a 16-bit word, so the header and 0xFFFF bytes are the most a file can need.
  const std::vector<std::uint8_t> file = read_file_bytes(file_name, kHeaderBytes + 0xFFFF);
  if (file.size() < kHeaderBytes) throw DataError(file_name + ": image header is incomplete");
  const std::size_t n = word_at(file, 5);
  // Must come before the copy below, which writes n bytes into a buffer of this size.
  if (n > use.buffer_bytes) {
    throw DataError(file_name + ": " + std::to_string(n) + " data bytes exceed its buffer of " +
                    std::to_string(use.buffer_bytes));
  }
  if (file.size() < kHeaderBytes + n) throw DataError(file_name + ": image data is incomplete");
  // The n bytes go to the start of an empty buffer of the use's size, so pixels beyond them
  // are black; the image must fit the buffer.
  ImageBuffer image;
  image.bytes.assign(use.buffer_bytes, 0);
  std::copy(file.begin() + kHeaderBytes, file.begin() + kHeaderBytes + n, image.bytes.begin());
  const std::size_t pixels =
      static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
  // Four bytes precede the pixels, so the 788 bytes of kTileUse hold 784 pixels, such as 28x28.
  if (4 + pixels > use.buffer_bytes) {
    throw DataError(file_name + ": image of " + std::to_string(image.width()) + "x" +
                    std::to_string(image.height()) + " exceeds its buffer of " +
                    std::to_string(use.buffer_bytes) + " bytes");
  }
  // Drops the unused rest of the buffer, leaving the four bytes and the pixels.
  image.bytes.resize(4 + pixels);
  if (image.width() > use.max_w || image.height() > use.max_h || !image_fits(use.x, use.y, image)) {
    throw DataError(file_name + ": image of " + std::to_string(image.width()) + "x" +
                    std::to_string(image.height()) + " does not fit its place on the screen");
  }
  return image;
}

void fill_tile_file_names() {
  // The order is the tile numbering. "heal_t.img" stands for tiles 9 and 11; tile_image finds the
  // first, which was loaded from the same file.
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
    // Without this, a smaller next image would be captured with remains of this one.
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
  // Eighteen copies, with tops from y 11 to 181. Each overwrites whatever the one above drew below
  // its first ten rows.
  for (int i = 0; i <= 170; i += 10) put_image(75, 11 + i, band, PutAction::opaque);
}

void show_picture(const std::string& file) {
  // The file is checked for the place in kPictureUse, so the coordinates below must stay equal to
  // it.
  const ImageBuffer picture = load_image_file(file, kPictureUse);
  put_image(85, 30, picture, PutAction::opaque);
}

}  // namespace dh
