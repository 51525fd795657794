#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

// An image file whose header says width x height, with n data bytes of which the pixels are
// the given ones (fewer than width x height when n is short).
std::string image_with_n(int width, int height, const std::vector<std::uint8_t>& pixels) {
  const int n = 4 + static_cast<int>(pixels.size());
  std::string file = {
      '\xFD', 0, 0, 0, 0, static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
  file += static_cast<char>((width * 8) & 0xFF);
  file += static_cast<char>((width * 8) >> 8);
  file += static_cast<char>(height & 0xFF);
  file += static_cast<char>(height >> 8);
  for (const std::uint8_t p : pixels) file += static_cast<char>(p);
  return file;
}

std::string error_of(const std::string& file, const ImageUse& use) {
  try {
    load_image_file(file, use);
  } catch (const DataError& error) {
    return error.what();
  }
  return "";
}

class ImageBounds : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
  test::TempWorkDir dir_;
};

// The loader copies n bytes into an empty buffer: an image longer than n but within the buffer
// draws black past the n bytes; one larger than the buffer is refused whatever its n.
TEST_F(ImageBounds, PixelsPastTheDataBytesAreBlackWithinTheBuffer) {
  test::write_file("part_t.img", image_with_n(15, 15, std::vector<std::uint8_t>(20, 9)));
  const ImageBuffer tile = load_image_file("part_t.img", kTileUse);
  ASSERT_TRUE(tile.complete());
  EXPECT_EQ(tile.width(), 15);
  EXPECT_EQ(tile.height(), 15);
  EXPECT_EQ(tile.pixel(4, 1), 9);  // byte 19 of the pixels
  EXPECT_EQ(tile.pixel(5, 1), 0);
  EXPECT_EQ(tile.pixel(14, 14), 0);

  test::write_file("long_t.img", image_with_n(15, 60, std::vector<std::uint8_t>(20, 9)));
  EXPECT_NE(error_of("long_t.img", kTileUse).find("exceeds its buffer"), std::string::npos);
}

// Copies at y 11 to 181 step 10: a 10-row band covers y 11 to 190 exactly, and a band may be
// at most 19 rows high for its last copy to fit on the screen.
TEST_F(ImageBounds, BackgroundBandIsCopiedEighteenTimesAndMustFitItsLastCopy) {
  std::vector<std::uint8_t> band(179 * 10);
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 179; ++column) band[row * 179 + column] = 40 + row;
  }
  test::write_file("BACK_T.IMG", image_with_n(179, 10, band));
  fill_box(0, 0, 319, 199, 3);
  draw_background();
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(get_pixel(75, 11 + 10 * i), 40) << i;
    EXPECT_EQ(get_pixel(253, 20 + 10 * i), 49) << i;
  }
  EXPECT_EQ(get_pixel(75, 10), 3);
  EXPECT_EQ(get_pixel(75, 191), 3);
  EXPECT_EQ(get_pixel(74, 50), 3);
  EXPECT_EQ(get_pixel(254, 50), 3);

  test::write_file("BACK_T.IMG", image_with_n(179, 19, std::vector<std::uint8_t>(179 * 19, 5)));
  draw_background();
  EXPECT_EQ(get_pixel(75, 199), 5);
  test::write_file("BACK_T.IMG", image_with_n(179, 20, std::vector<std::uint8_t>(179 * 20, 5)));
  EXPECT_NE(error_of("back_t.img", kBackgroundUse).find("does not fit"), std::string::npos);
}

// A picture goes to (85, 30): 235 x 170 reaches the screen's corner; a picture is read anew at
// every call.
TEST_F(ImageBounds, PictureAtItsPlaceUpToTheScreensCorner) {
  test::write_file("crew.img", image_with_n(110, 170, std::vector<std::uint8_t>(110 * 170, 6)));
  show_picture("crew.img");
  EXPECT_EQ(get_pixel(85, 30), 6);
  EXPECT_EQ(get_pixel(194, 199), 6);
  EXPECT_EQ(get_pixel(84, 30), 0);
  EXPECT_EQ(get_pixel(85, 29), 0);
  test::write_file("crew.img", image_with_n(235, 2, std::vector<std::uint8_t>(235 * 2, 7)));
  show_picture("crew.img");
  EXPECT_EQ(get_pixel(319, 31), 7);
  EXPECT_EQ(get_pixel(194, 199), 6);  // below the new picture the old one stays
}

}  // namespace
}  // namespace dh
