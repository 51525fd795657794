/*
 * Checks the drawing primitives on the global screen by reading single pixels back with get_pixel.
 * The fixture resets the globals before each test, so a test starts from a black screen and sets
 * up what it needs, including its own glyphs. Covered are the palette, shapes and their clipping,
 * images captured and put back, and text. Shapes and text are clipped at the screen's edge,
 * whereas an image that does not fit is refused whole.
 */
#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "toolkit/font.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override { test::reset_globals(); }
};

// Widening rounds to the nearest value: 42 gives (42 * 255 + 31) / 63 = 170, and the largest 6-bit
// value, 63, gives 255.
TEST_F(Drawing, PaletteMatchesTheDacTableWidenedToEightBits) {
  const auto& six = vga_palette_6bit();
  const auto& eight = vga_palette();
  EXPECT_EQ(six[1].b, 42);
  EXPECT_EQ(eight[1].b, (42 * 255 + 31) / 63);
  EXPECT_EQ(eight[15].r, 255);
  EXPECT_EQ(eight[0].g, 0);
  EXPECT_EQ(six[22].r, six[22].g);  // the grey ramp
  for (int i = 0; i < 256; ++i) EXPECT_EQ(eight[i].g, (six[i].g * 255 + 31) / 63);
}

// The first box is given from its bottom right corner to its top left, and both corners must still
// be filled. The pixels just outside, at column 13 and row 9, guard against one too many.
TEST_F(Drawing, BoxesIncludeBothCornersInEitherOrder) {
  fill_box(12, 8, 10, 5, 7);
  EXPECT_EQ(get_pixel(10, 5), 7);
  EXPECT_EQ(get_pixel(12, 8), 7);
  EXPECT_EQ(get_pixel(13, 8), 0);
  EXPECT_EQ(get_pixel(12, 9), 0);
  draw_box(20, 20, 24, 23, 9);
  EXPECT_EQ(get_pixel(20, 20), 9);
  EXPECT_EQ(get_pixel(24, 23), 9);
  EXPECT_EQ(get_pixel(22, 21), 0);
}

// The fill comes after the line and covers rows 0 to 5, so (0, 0) shows 2, while (100, 100) on the
// diagonal keeps the line's 3. Reading outside the screen gives -1, which no colour equals.
TEST_F(Drawing, DrawingOffTheScreenIsHarmless) {
  set_pixel(-1, 0, 5);
  set_pixel(320, 199, 5);
  draw_line(-50, -50, 300, 300, 3);
  fill_box(-10, -10, 1000, 5, 2);
  draw_circle(318, 198, 12, 4);
  EXPECT_EQ(get_pixel(0, 0), 2);
  EXPECT_EQ(get_pixel(-1, 0), -1);
  EXPECT_EQ(get_pixel(100, 100), 3);  // the line passes through
}

TEST_F(Drawing, LineIncludesBothEndPoints) {
  draw_line(5, 5, 15, 9, 14);
  EXPECT_EQ(get_pixel(5, 5), 14);
  EXPECT_EQ(get_pixel(15, 9), 14);
}

TEST_F(Drawing, XorPutTwiceRestoresAndOpaqueCopiesBlack) {
  // A varied background, so that a restore to one flat colour could not pass.
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) set_pixel(x, y, (x * 7 + y * 3) % 256);
  }
  const Framebuffer before = screen;
  std::vector<std::uint8_t> pixels(225);
  // Every third pixel is 0: under exclusive-or it changes nothing, under an opaque put it must
  // overwrite with black.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : i);
  const ImageBuffer image = make_image(15, 15, pixels);
  put_image(4, 6, image, PutAction::exclusive_or);
  EXPECT_NE(screen.pixels, before.pixels);
  put_image(4, 6, image, PutAction::exclusive_or);
  EXPECT_EQ(screen.pixels, before.pixels);
  put_image(4, 6, image, PutAction::opaque);
  EXPECT_EQ(get_pixel(4, 6), 0);  // a black image pixel blacks out the screen
  EXPECT_EQ(get_pixel(5, 6), 1);
}

TEST_F(Drawing, OpaquePutCopiesRowsOfEveryWidthExactly) {
  // The widths sit on and around 8, 16 and 32, where a copy done in blocks would change from whole
  // blocks to leftover pixels.
  for (const int width : {1, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 160}) {
    fill_box(0, 0, 319, 199, 250);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 3);
    // Values stay below 200, so no image pixel can be mistaken for the background colour 250.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 200);
    put_image(10, 20, make_image(width, 3, pixels), PutAction::opaque);
    // The loops reach at least one pixel beyond the image on each side, which catches a row copied
    // too wide.
    for (int y = 19; y <= 23; ++y) {
      for (int x = 9; x <= 11 + width; ++x) {
        const bool inside = x >= 10 && x < 10 + width && y >= 20 && y < 23;
        const int expected = inside ? pixels[(y - 20) * width + (x - 10)] : 250;
        ASSERT_EQ(get_pixel(x, y), expected) << "width " << width << " at " << x << "," << y;
      }
    }
  }
}

// Both corners belong to the capture, so 0 to 14 gives 15 pixels. The buffer holds 4 header bytes
// and 225 pixels, 229 in all, and its first byte is the width times 8, 120.
TEST_F(Drawing, CaptureThenPutGivesTheSamePixels) {
  fill_box(0, 0, 14, 14, 40);
  set_pixel(3, 4, 41);
  const ImageBuffer tile = capture_image(0, 0, 14, 14);
  EXPECT_EQ(tile.width(), 15);
  EXPECT_EQ(tile.height(), 15);
  EXPECT_EQ(tile.bytes.size(), 229u);
  EXPECT_EQ(tile.bytes[0], 120);
  put_image(100, 100, tile, PutAction::opaque);
  EXPECT_EQ(get_pixel(103, 104), 41);
  EXPECT_EQ(get_pixel(114, 114), 40);
}

// At x = 310 a 15-pixel image would end at 325, past the width of 320, and at y = 186 it would end
// at 201, past 200. At (305, 185) it ends exactly on both limits.
TEST_F(Drawing, ImageOffTheScreenIsRefusedAndNothingDrawn) {
  const ImageBuffer image = make_image(15, 15, std::vector<std::uint8_t>(225, 9));
  EXPECT_THROW(put_image(310, 0, image, PutAction::opaque), std::out_of_range);
  EXPECT_THROW(put_image(-1, 0, image, PutAction::opaque), std::out_of_range);
  EXPECT_THROW(put_image(0, 186, image, PutAction::opaque), std::out_of_range);
  // The header still promises 15 x 15 pixels but the data stops at 100 bytes, so the put must be
  // refused even though the position fits.
  ImageBuffer short_image = image;
  short_image.bytes.resize(100);
  EXPECT_THROW(put_image(0, 0, short_image, PutAction::opaque), std::out_of_range);
  EXPECT_EQ(get_pixel(315, 0), 0);
  put_image(305, 185, image, PutAction::opaque);  // the last place that fits
  EXPECT_EQ(get_pixel(319, 199), 9);
}

TEST_F(Drawing, TextDrawsSetPixelsOnlyAndAdvancesFivePerCharacter) {
  // Glyph 'A' (65): a single pixel at row 0, column 0; glyph 'B': row 6, column 4.
  bitmap_font.glyphs[65 * kGlyphBytes] = 1;
  // Byte 34 is row 6 x 5 columns + column 4. With B starting at x = 15 and y = 2, its pixel lands
  // at (19, 8). The value 255 only marks the pixel as set; the colour comes from the call.
  bitmap_font.glyphs[66 * kGlyphBytes + 34] = 255;
  fill_box(0, 0, 40, 10, 200);
  // The result is the x after the last character: 10 + 3 x 5 = 25, with the space counted.
  EXPECT_EQ(draw_text("AB ", 10, 2, 15), 25);
  EXPECT_EQ(get_pixel(10, 2), 15);
  EXPECT_EQ(get_pixel(19, 8), 15);
  EXPECT_EQ(get_pixel(11, 2), 200);  // no background
  EXPECT_EQ(draw_text("", 7, 0, 1), 7);
  // A glyph of zeros still advances; pixels off the screen are skipped.
  EXPECT_EQ(draw_text("\x01", 318, 0, 4), 323);
  // Only the glyph's first column and row matter here: its one set pixel is on the screen's last
  // row, and the advance to 323 is not cut off at the edge.
  EXPECT_EQ(draw_text("A", 318, 199, 4), 323);
  EXPECT_EQ(get_pixel(318, 199), 4);
}

}  // namespace
}  // namespace dh
