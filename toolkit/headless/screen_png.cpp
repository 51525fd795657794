/*
 * Writes the current screen as an RGB PNG file, looking up each pixel's palette index in the VGA
 * palette, and returns whether that succeeded.
 */
#include <png.h>

#include <cstdint>
#include <vector>

#include "toolkit/headless/headless_backend.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace dh {

bool write_screen_png(const std::string& file_name) {
  const auto& palette = vga_palette();
  // Three bytes a pixel: pixel 2 fills bytes 6 to 8. The screen must hold kScreenWidth x
  // kScreenHeight pixels, since libpng reads that many.
  std::vector<std::uint8_t> rgb(screen.pixels.size() * 3);
  for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
    const Rgb& colour = palette[screen.pixels[i]];
    rgb[3 * i] = colour.r;
    rgb[3 * i + 1] = colour.g;
    rgb[3 * i + 2] = colour.b;
  }
  // libpng's simplified interface: no setjmp, and a failed write removes the partial file.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  const bool written =
      png_image_write_to_file(&image, file_name.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace dh
