#include <png.h>

#include <cstdint>
#include <system_error>
#include <vector>

#include "toolkit/headless/headless_backend.h"
#include "toolkit/native_files.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace dh {

bool write_screen_png(const std::string& file_name) {
  const auto& palette = vga_palette();
  std::vector<std::uint8_t> rgb(screen.pixels.size() * 3);
  for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
    const Rgb& colour = palette[screen.pixels[i]];
    rgb[3 * i] = colour.r;
    rgb[3 * i + 1] = colour.g;
    rgb[3 * i + 2] = colour.b;
  }
  // libpng's simplified interface (no setjmp) on a file opened by its path's own form; a failed
  // write leaves no partial file.
  const std::filesystem::path path = path_from_text(file_name);
  std::FILE* file = open_file(path, "wb");
  if (file == nullptr) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  const bool encoded = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  const bool closed = std::fclose(file) == 0;
  if (encoded && closed) return true;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace dh
