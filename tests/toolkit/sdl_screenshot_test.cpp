// Numbered screenshots: new names only, in the default palette.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/palette.h"
#include "toolkit/sdl/sdl_screenshot.h"

namespace dh::sdl {
namespace {

std::vector<std::uint8_t> read_rgb(const std::string& file, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}

using test::read_file;

TEST(SdlScreenshotTest, ShotsTakeTheNextFreeNumberInAnyCase) {
  test::TempWorkDir dir;
  Framebuffer frame;
  EXPECT_EQ(save_screenshot(frame), "drifthaul_0001.png");
  EXPECT_EQ(save_screenshot(frame), "drifthaul_0002.png");
  test::write_file("DRIFTHAUL_0003.PNG", "keep");
  EXPECT_EQ(save_screenshot(frame), "drifthaul_0004.png");
  EXPECT_EQ(read_file("DRIFTHAUL_0003.PNG"), "keep");
}

TEST(SdlScreenshotTest, ExistingFileIsNeverReplaced) {
  test::TempWorkDir dir;
  test::write_file("shot.png", "mine");
  EXPECT_FALSE(write_new_png("shot.png", Framebuffer{}));
  EXPECT_EQ(read_file("shot.png"), "mine");
  EXPECT_FALSE(write_new_png("no_such_dir/shot.png", Framebuffer{}));
}

TEST(SdlScreenshotTest, ShotHoldsTheScreenInTheDefaultPalette) {
  test::TempWorkDir dir;
  Framebuffer frame;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = static_cast<std::uint8_t>(i * 31);
  ASSERT_EQ(save_screenshot(frame), "drifthaul_0001.png");
  int width = 0;
  int height = 0;
  const std::vector<std::uint8_t> rgb = read_rgb("drifthaul_0001.png", width, height);
  ASSERT_EQ(width, kScreenWidth);
  ASSERT_EQ(height, kScreenHeight);
  const auto& palette = vga_palette();
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const Rgb want = palette[frame.pixels[i]];
    ASSERT_EQ(rgb[3 * i], want.r) << i;
    ASSERT_EQ(rgb[3 * i + 1], want.g) << i;
    ASSERT_EQ(rgb[3 * i + 2], want.b) << i;
  }
}

}  // namespace
}  // namespace dh::sdl
