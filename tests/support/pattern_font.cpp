/*
 * Derives a glyph byte from the character code and the byte's index alone, so the font put in
 * memory and the font file agree byte for byte.
 */
#include "tests/support/pattern_font.h"

#include <cstdint>

#include "toolkit/font.h"

namespace dh::test {

namespace {

std::uint8_t pattern_byte(int c, int j) {
  // The + 1 keeps character 0 from hashing to 0, which would leave it just its first pixel.
  const std::uint64_t h = (static_cast<std::uint64_t>(c) + 1) * 0x9E3779B97F4A7C15ull;
  return ((h >> (j + 13)) & 1) != 0 || j == 0 ? 1 : 0;
}

}  // namespace

void load_pattern_font() {
  for (int c = 0; c < 256; ++c) {
    for (int j = 0; j < kGlyphBytes; ++j)
      bitmap_font.glyphs[c * kGlyphBytes + j] = pattern_byte(c, j);
  }
}

std::string pattern_font_file() {
  std::string bytes(kFontBytes, '\0');
  for (int c = 0; c < 256; ++c) {
    for (int j = 0; j < kGlyphBytes; ++j)
      bytes[c * kGlyphBytes + j] = static_cast<char>(pattern_byte(c, j));
  }
  return bytes;
}

}  // namespace dh::test
