#include <png.h>

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include "toolkit/headless/headless_backend.h"
#include "toolkit/headless/output_file.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace dh {

bool write_screen_png(const std::filesystem::path& file_name) {
  const auto& palette = vga_palette();
  std::vector<std::uint8_t> rgb(screen.pixels.size() * 3);
  for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
    const Rgb& colour = palette[screen.pixels[i]];
    rgb[3 * i] = colour.r;
    rgb[3 * i + 1] = colour.g;
    rgb[3 * i + 2] = colour.b;
  }
  std::FILE* file = open_output_file(file_name);
  if (file == nullptr) return false;
  // libpng's simplified interface: no setjmp. A picture cut short is removed.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  written = std::fclose(file) == 0 && written;
  if (!written) {
    std::error_code error;
    std::filesystem::remove(file_name, error);
  }
  return written;
}

}  // namespace dh
