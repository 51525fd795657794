// Numbered screenshots: new names only, in the default palette.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/png_files.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/palette.h"
#include "toolkit/sdl/sdl_screenshot.h"

namespace dh::sdl {
namespace {

using test::read_file;

// Saves frames as numbered PNG files in a temporary working directory and reads them back.
// save_screenshot() returns the name it chose, and write_new_png() reports by its result whether
// it could create a file. Between them the tests fix the numbering, the refusal to overwrite, and
// the colours written.
TEST(SdlScreenshotTest, ShotsTakeTheNextFreeNumberInAnyCase) {
  test::TempWorkDir dir;
  Framebuffer frame;
  EXPECT_EQ(save_screenshot(frame), "drifthaul_0001.png");
  EXPECT_EQ(save_screenshot(frame), "drifthaul_0002.png");
  // A name in capitals takes its number too, so the next shot skips 3 even where the file system
  // tells the cases apart.
  test::write_file("DRIFTHAUL_0003.PNG", "keep");
  EXPECT_EQ(save_screenshot(frame), "drifthaul_0004.png");
  EXPECT_EQ(read_file("DRIFTHAUL_0003.PNG"), "keep");
}

TEST(SdlScreenshotTest, ExistingFileIsNeverReplaced) {
  test::TempWorkDir dir;
  test::write_file("shot.png", "mine");
  EXPECT_FALSE(write_new_png("shot.png", Framebuffer{}));
  EXPECT_EQ(read_file("shot.png"), "mine");
  // A folder that does not exist is a plain failure as well, not an exception.
  EXPECT_FALSE(write_new_png("no_such_dir/shot.png", Framebuffer{}));
}

TEST(SdlScreenshotTest, ShotHoldsTheScreenInTheDefaultPalette) {
  test::TempWorkDir dir;
  Framebuffer frame;
  // 31 is odd, so any 256 pixels in a row run through all 256 colour indices and every palette
  // entry is compared.
  for (std::size_t i = 0; i < frame.pixels.size(); ++i)
    frame.pixels[i] = static_cast<std::uint8_t>(i * 31);
  ASSERT_EQ(save_screenshot(frame), "drifthaul_0001.png");
  const test::RgbImage shot = test::read_png("drifthaul_0001.png");
  ASSERT_TRUE(shot.read);
  ASSERT_EQ(shot.width, static_cast<unsigned>(kScreenWidth));
  ASSERT_EQ(shot.height, static_cast<unsigned>(kScreenHeight));
  const std::vector<std::uint8_t>& rgb = shot.rgb;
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
