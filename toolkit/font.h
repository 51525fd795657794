// The game's 5x7 bitmap font and draw_text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dh {

inline constexpr int kGlyphBytes = 35;
inline constexpr int kFontBytes = 256 * kGlyphBytes;

// 256 glyphs of 7 rows x 5 columns; byte 35*c + 5*r + k is row r, column k of code c;
// non-zero means a set pixel.
struct BitmapFont {
  std::array<std::uint8_t, kFontBytes> glyphs{};
};

extern BitmapFont bitmap_font;

// Reads the first 8960 bytes of the file; a short file leaves the rest zero. A missing file
// throws DataError naming it.
void load_font(const std::string& file_name);

// Draws only the set pixels of each glyph in colour, the first glyph's top-left at (x, y).
// Returns x advanced by 5 per character, so texts can be drawn one after another.
std::int16_t draw_text(const std::string& text, std::int16_t x, std::int16_t y,
                       std::int16_t colour);

}  // namespace dh
