#include "tests/support/screen_checks.h"

#include <cstdint>

#include "toolkit/buttons.h"
#include "toolkit/font.h"

namespace dh::test {

namespace {

std::int16_t i16(int value) {
  return static_cast<std::int16_t>(value);
}

}  // namespace

::testing::AssertionResult already_shows(const std::function<void()>& draw, int x1, int y1, int x2,
                                         int y2) {
  // The drawing lands on top of the current picture, so pixels it leaves alone compare equal
  // whatever they show. The old screen is back before the loop starts, so a mismatch leaves it
  // unchanged too.
  const Framebuffer before = screen;
  draw();
  const Framebuffer expected = screen;
  screen = before;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (before.at(x, y) != expected.at(x, y)) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << int(before.at(x, y)) << ", expected "
               << int(expected.at(x, y));
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult shows_text(const std::string& text, int x, int y, int colour,
                                      int background, int x2, int background_y) {
  // Filling the background first makes stray pixels between or after the letters fail. A glyph is
  // 7 rows high, hence y + 6.
  return already_shows(
             [&] {
               fill_box(x, background_y < 0 ? y : background_y, x2, y + 6, background);
               draw_text(text, i16(x), i16(y), i16(colour));
             },
             x, y, x2, y + 6)
         << " (looking for \"" << text << "\")";
}

::testing::AssertionResult shows_free_text(const std::string& text, int x, int y, int colour) {
  // Characters are 5 columns wide: two of them at x = 10 cover columns 10 to 19.
  return already_shows([&] { draw_text(text, i16(x), i16(y), i16(colour)); }, x, y,
                       x + 5 * static_cast<int>(text.size()) - 1, y + 6)
         << " (looking for \"" << text << "\")";
}

::testing::AssertionResult shows_box(const Button& button, int rows) {
  Button drawn = button;
  drawn.clickable = false;
  return already_shows([&] { draw_button(drawn); }, button.x, button.y + 1,
                       button.x + button.width + 4, button.y + rows)
         << " (looking for \"" << button.label << "\")";
}

::testing::AssertionResult filled_with(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.at(x, y) != colour) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int(screen.at(x, y)) << ", expected " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult centre_column_is_clear(int top_row) {
  return already_shows(
      [] {
        fill_box(75, 10, 253, 190, 0);
        draw_box(75, 10, 253, 190, 22);
      },
      75, top_row, 253, 190);
}

bool text_shown(const std::string& text, int x, int y, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The unsigned cast keeps a character above 127 from giving a negative index.
    const std::uint8_t* glyph =
        bitmap_font.glyphs.data() + static_cast<std::uint8_t>(text[i]) * kGlyphBytes;
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        // Clear glyph pixels are passed over, so extra ink between the letters goes unnoticed
        // here.
        if (glyph[r * 5 + k] == 0) continue;
        if (get_pixel(x + static_cast<int>(5 * i) + k, y + r) != colour) return false;
      }
    }
  }
  return true;
}

bool image_shown(const ImageBuffer& image, int x, int y) {
  for (int r = 0; r < image.height(); ++r) {
    for (int k = 0; k < image.width(); ++k) {
      if (get_pixel(x + k, y + r) != image.pixel(k, r)) return false;
    }
  }
  return true;
}

}  // namespace dh::test
