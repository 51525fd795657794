/*
 * Parses a glyph source line by line into a GlyphSet and stops with a GlyphSourceError at the
 * first malformed line. A header line gives the code, and the following lines are taken as that
 * glyph's rows without skipping any. Codes may come in any order and may be missing; the separate
 * check for printable ASCII is for callers that need those present.
 */
#include "tools/asset_builder/font_glyphs.h"

#include <cctype>
#include <cstdio>
#include <fstream>

namespace dh::assets {
namespace {

std::string where(const std::filesystem::path& file, int line) {
  return file.string() + ":" + std::to_string(line) + ": ";
}

// getline removes the newline but, in binary mode, leaves the carriage return of a CRLF file,
// which would make a row one cell too long.
void strip_line_end(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Applied between glyphs only. Inside a glyph a blank line or a ';' line counts as a row and is
// rejected.
bool is_ignored(const std::string& line) {
  return line.empty() || line[0] == ';';
}

// The code of a "glyph 0xNN [note]" line.
int parse_glyph_code(const std::string& line, const std::string& at) {
  const std::string prefix = "glyph 0x";
  if (line.compare(0, prefix.size(), prefix) != 0) {
    throw GlyphSourceError(at + "expected \"glyph 0xNN\", found \"" + line + "\"");
  }
  std::size_t end = prefix.size();
  int code = 0;
  while (end < line.size() && std::isxdigit(static_cast<unsigned char>(line[end]))) {
    code = code * 16 + std::stoi(line.substr(end, 1), nullptr, 16);
    // Testing after each digit keeps the number small however long the digits run: "1FF" goes 1,
    // 31, 511 and is refused at the third.
    if (code > 255) throw GlyphSourceError(at + "code above 0xFF");
    ++end;
  }
  // Refuses a header without digits and one where something other than a space follows them; text
  // after the space is a free note.
  if (end == prefix.size() || (end < line.size() && line[end] != ' ')) {
    throw GlyphSourceError(at + "bad glyph code in \"" + line + "\"");
  }
  return code;
}

}  // namespace

GlyphSet read_glyph_source(const std::filesystem::path& file, int width, int height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw GlyphSourceError(file.string() + ": cannot open");
  GlyphSet glyphs;
  glyphs.width = width;
  glyphs.height = height;
  // Everything starts clear, so a code without a glyph reads as blank pixels, and the defined
  // flags alone tell it from a glyph drawn empty.
  glyphs.pixels.assign(static_cast<std::size_t>(256) * width * height, false);
  glyphs.defined.assign(256, false);

  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    strip_line_end(line);
    if (is_ignored(line)) continue;
    const int code = parse_glyph_code(line, where(file, line_number));
    if (glyphs.defined[code]) {
      throw GlyphSourceError(where(file, line_number) + "second glyph for this code");
    }
    glyphs.defined[code] = true;
    for (int row = 0; row < height; ++row) {
      if (!std::getline(in, line)) {
        // The number is that of the last line read, as there is no further line to point to.
        throw GlyphSourceError(where(file, line_number) + "glyph ends after " +
                               std::to_string(row) + " rows");
      }
      ++line_number;
      strip_line_end(line);
      if (static_cast<int>(line.size()) != width) {
        throw GlyphSourceError(where(file, line_number) + "a row must have " +
                               std::to_string(width) + " cells");
      }
      for (int column = 0; column < width; ++column) {
        const char cell = line[column];
        if (cell != '#' && cell != '.') {
          throw GlyphSourceError(where(file, line_number) + "cells are '#' or '.'");
        }
        // Must match the index in GlyphSet::pixel. In a 5x7 font, code 65, row 2, column 3 is cell
        // (65 * 7 + 2) * 5 + 3 = 2288.
        glyphs.pixels[(static_cast<std::size_t>(code) * height + row) * width + column] =
            cell == '#';
      }
    }
  }
  return glyphs;
}

// Reports the lowest missing code only, and relies on the 256 flags that read_glyph_source sets
// up.
void require_printable_ascii(const GlyphSet& glyphs, const std::filesystem::path& file) {
  for (int code = 32; code <= 126; ++code) {
    if (!glyphs.defined[code]) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", code);
      throw GlyphSourceError(file.string() + ": no glyph for " + hex);
    }
  }
}

}  // namespace dh::assets
