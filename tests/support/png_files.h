// PNG files read back by the tests (screenshots, "shot" and "final" pictures, goldens).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dh::test {

struct RgbImage {
  bool read = false;  // false when the file is missing or not a readable PNG
  unsigned width = 0, height = 0;
  std::uint32_t format = 0;       // the format flags as stored in the file (PNG_FORMAT_FLAG_*)
  std::vector<std::uint8_t> rgb;  // 8-bit red, green, blue, row by row

  std::vector<int> at(int x, int y) const;  // {r, g, b} of one pixel
};

// The file converted to 8-bit RGB.
RgbImage read_png(const std::filesystem::path& file);

}  // namespace dh::test
