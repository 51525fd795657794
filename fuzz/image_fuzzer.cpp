// Image files against each use's buffer: an image that loads fits its buffer and its place,
// and the routines that draw it there never step off the screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_images.h"
#include "fuzz/fuzz_support.h"
#include "toolkit/screen.h"

namespace {

void check_use(const char* which, const dh::ImageUse& use) {
  dh::ImageBuffer image;
  if (!dh::fuzz::refused_or_read([&] { image = dh::load_image_file("input.img", use); })) return;
  const std::string what = std::string(which) + ": ";
  if (image.bytes.size() > use.buffer_bytes) dh::fuzz::fail(what + "more bytes than its buffer");
  if (!image.complete()) dh::fuzz::fail(what + "an incomplete image was accepted");
  if (image.width() > use.max_w || image.height() > use.max_h) {
    dh::fuzz::fail(what + "larger than its place");
  }
  if (!dh::image_fits(use.x, use.y, image)) dh::fuzz::fail(what + "does not fit the screen");
  dh::put_image(use.x, use.y, image, dh::PutAction::opaque);
  dh::put_image(use.x, use.y, image, dh::PutAction::exclusive_or);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  dh::fuzz::write_input("input.img", data, size);
  check_use("tile", dh::kTileUse);
  check_use("background", dh::kBackgroundUse);
  check_use("picture", dh::kPictureUse);
  check_use("logo", dh::kLogoUse);

  // The routines that load and draw in one go, with their own file names.
  dh::fuzz::write_input("Back_T.img", data, size);
  dh::fuzz::refused_or_read([] { dh::draw_background(); });
  dh::fuzz::write_input("planet.img", data, size);
  dh::fuzz::refused_or_read([] { dh::show_picture("PLANET.IMG"); });
  return 0;
}
