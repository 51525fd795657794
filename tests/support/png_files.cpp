#include "tests/support/png_files.h"

#include <png.h>

#include "toolkit/native_files.h"

namespace dh::test {

std::vector<int> RgbImage::at(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

RgbImage read_png(const std::filesystem::path& file) {
  RgbImage out;
  const OpenFile opened(open_file(file, "rb"));
  if (!opened) return out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_stdio(&image, opened.get()) == 0) return out;
  out.width = image.width;
  out.height = image.height;
  out.format = image.format;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  out.read = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return out;
}

}  // namespace dh::test
