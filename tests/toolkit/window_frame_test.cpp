// The presented picture: the cursor laid over a copy of the screen, and the changed rows.
#include <gtest/gtest.h>

#include <cstring>

#include "toolkit/window/frame.h"

namespace dh {
namespace {

Framebuffer patterned() {
  Framebuffer f;
  for (std::size_t i = 0; i < f.pixels.size(); ++i)
    f.pixels[i] = static_cast<std::uint8_t>(100 + i % 50);
  return f;
}

TEST(WindowFrameTest, CursorIsDrawnOverACopyWithItsTipAtThePoint) {
  const Framebuffer screen = patterned();
  const Framebuffer original = screen;
  Framebuffer out;
  compose_frame(screen, true, {40, 30}, out);
  EXPECT_EQ(screen.pixels, original.pixels);  // the screen never holds the cursor
  // The tip is body, outlined left, above and right, so it shows on black and on white.
  EXPECT_EQ(out.at(40, 30), 15);
  EXPECT_EQ(out.at(39, 30), 0);
  EXPECT_EQ(out.at(40, 29), 0);
  EXPECT_EQ(out.at(41, 30), 0);
  const int left = 40 - kCursorHotSpot.column, top = 30 - kCursorHotSpot.row;
  int differing = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool in_box =
          x >= left && x < left + kCursorWidth && y >= top && y < top + kCursorHeight;
      const bool shape = in_box && kCursorShape[y - top][x - left] != ' ';
      if (!shape) {
        ASSERT_EQ(out.at(x, y), screen.at(x, y)) << x << "," << y;
      }
      if (out.at(x, y) != screen.at(x, y)) ++differing;
    }
  }
  EXPECT_GT(differing, 30);
}

TEST(WindowFrameTest, HiddenCursorLeavesTheScreenAsItIs) {
  const Framebuffer screen = patterned();
  Framebuffer out;
  compose_frame(screen, false, {40, 30}, out);
  EXPECT_EQ(out.pixels, screen.pixels);
}

TEST(WindowFrameTest, CursorAtTheCornerIsCutOff) {
  const Framebuffer screen = patterned();
  Framebuffer out;
  compose_frame(screen, true, {319, 199}, out);
  EXPECT_EQ(out.at(319, 199), 15);
  int differing = 0;
  for (std::size_t i = 0; i < out.pixels.size(); ++i)
    differing += out.pixels[i] != screen.pixels[i];
  EXPECT_EQ(differing, 4);  // the tip and its outline left, above and above-left
}

TEST(WindowFrameTest, ChangedRowsAreMarked) {
  Framebuffer a = patterned();
  Framebuffer b = a;
  RowFlags changed{};
  EXPECT_EQ(changed_rows(a, b, changed), 0);
  b.pixels[0] ^= 1;
  b.pixels[77 * kScreenWidth + 319] ^= 1;
  b.pixels[199 * kScreenWidth + 5] ^= 1;
  EXPECT_EQ(changed_rows(a, b, changed), 3);
  for (int y = 0; y < kScreenHeight; ++y) EXPECT_EQ(changed[y], y == 0 || y == 77 || y == 199) << y;
}

}  // namespace
}  // namespace dh
