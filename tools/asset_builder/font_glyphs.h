// Reading the text glyph sources of the fonts: "glyph 0xNN" lines, each followed by the
// glyph's rows of '#' (set) and '.' (clear).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace dh::assets {

// A malformed source; what() names the file and line.
class GlyphSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GlyphSet {
  int width = 0;
  int height = 0;
  // 256 glyphs of height rows of width cells, row by row; true = set.
  std::vector<bool> pixels;
  std::vector<bool> defined;  // per code: the source has a glyph for it

  bool pixel(int code, int row, int column) const {
    return pixels[(static_cast<std::size_t>(code) * height + row) * width + column];
  }
};

// Reads a glyph source; every code at most once, every row exactly width cells.
GlyphSet read_glyph_source(const std::filesystem::path& file, int width, int height);

// Throws unless every printable ASCII character (32 to 126) has a glyph.
void require_printable_ascii(const GlyphSet& glyphs, const std::filesystem::path& file);

}  // namespace dh::assets
