/*
 * Keeps one shared glyph table that load_font fills and draw_text reads, blank until loaded.
 */
#include "toolkit/font.h"

#include <algorithm>

#include "toolkit/files.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

BitmapFont bitmap_font;

void load_font(const std::string& file_name) {
  const std::vector<std::uint8_t> bytes = read_file_bytes(file_name, kFontBytes);
  // A short file overwrites only the front, so an earlier font's tail must go first.
  bitmap_font.glyphs.fill(0);
  std::copy(bytes.begin(), bytes.end(), bitmap_font.glyphs.begin());
}

std::int16_t draw_text(const std::string& text, std::int16_t x, std::int16_t y,
                       std::int16_t colour) {
  for (const char ch : text) {
    // Without the cast, codes from 128 up could index before the table.
    const std::uint8_t* glyph =
        bitmap_font.glyphs.data() + static_cast<std::uint8_t>(ch) * kGlyphBytes;
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (glyph[row * 5 + column] != 0) set_pixel(x + column, y + row, colour);
      }
    }
    x = wrap16(x + 5);
  }
  return x;
}

}  // namespace dh
