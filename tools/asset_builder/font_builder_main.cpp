// font_builder ASSETS_DIR OUT_DIR: writes the game's font "system1.fnt" (256 glyphs of 5x7
// bytes, 1 = set) and the map maker's "font8x8.bin" (256 glyphs of 8 row bytes, bit 7 the
// leftmost pixel) from the text glyph sources in ASSETS_DIR/font and ASSETS_DIR/font8x8.
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "tools/asset_builder/font_glyphs.h"

namespace {

namespace fs = std::filesystem;
using dh::assets::GlyphSet;

// Keeps the glyph set's own order, code by code and row by row, so 256 glyphs of 5x7 give 8960
// bytes.
std::vector<std::uint8_t> byte_per_pixel(const GlyphSet& glyphs) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(glyphs.pixels.size());
  for (bool set : glyphs.pixels) bytes.push_back(set ? 1 : 0);
  return bytes;
}

// Packs a row into one byte, so the width may be at most 8. A narrower glyph leaves the low bits
// clear; 256 glyphs of 8 rows give 2048 bytes.
std::vector<std::uint8_t> bit_rows(const GlyphSet& glyphs) {
  std::vector<std::uint8_t> bytes;
  for (int code = 0; code < 256; ++code) {
    for (int row = 0; row < glyphs.height; ++row) {
      std::uint8_t bits = 0;
      for (int column = 0; column < glyphs.width; ++column) {
        // Column 0 sets 0x80 and column 7 sets 0x01, so the row "#......#" becomes 0x81.
        if (glyphs.pixel(code, row, column)) bits |= static_cast<std::uint8_t>(0x80 >> column);
      }
      bytes.push_back(bits);
    }
  }
  return bytes;
}

void write_bytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails at that late point still shows in the stream
  // state tested next.
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

// A source is parsed and checked before its output is opened, so a bad source leaves that output
// as it was. The fonts are handled in turn: an error in the second comes after the first has been
// written.
void build(const fs::path& assets, const fs::path& out_dir) {
  const fs::path system_source = assets / "font" / "system1.txt";
  const GlyphSet system = dh::assets::read_glyph_source(system_source, 5, 7);
  dh::assets::require_printable_ascii(system, system_source);
  write_bytes(out_dir / "system1.fnt", byte_per_pixel(system));

  const fs::path text_source = assets / "font8x8" / "cp437_8x8.txt";
  const GlyphSet text = dh::assets::read_glyph_source(text_source, 8, 8);
  dh::assets::require_printable_ascii(text, text_source);
  write_bytes(out_dir / "font8x8.bin", bit_rows(text));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: font_builder ASSETS_DIR OUT_DIR\n";
    // Exit status 2 means wrong arguments, 1 a failed build.
    return 2;
  }
  try {
    build(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "font_builder: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
