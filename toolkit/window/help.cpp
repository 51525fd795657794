#include "toolkit/window/help.h"

#include <algorithm>
#include <cstdint>

#include "toolkit/font.h"
#include "toolkit/text_screen.h"

namespace dh {

namespace {

struct Glyphs {
  int width;
  int height;
  bool (*set)(unsigned char code, int row, int column);
};

bool game_glyph(unsigned char code, int row, int column) {
  return bitmap_font.glyphs[code * kGlyphBytes + row * 5 + column] != 0;
}

bool text_glyph(unsigned char code, int row, int column) {
  return (text_screen.font.glyphs[code * 8 + row] & (0x80 >> column)) != 0;
}

Glyphs loaded_glyphs() {
  const auto& game = bitmap_font.glyphs;
  const bool game_font = std::any_of(game.begin(), game.end(), [](auto b) { return b != 0; });
  return game_font ? Glyphs{5, 7, game_glyph} : Glyphs{8, 8, text_glyph};
}

void fill(Framebuffer& frame, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  for (int y = std::max(0, y1); y <= std::min(kScreenHeight - 1, y2); ++y) {
    for (int x = std::max(0, x1); x <= std::min(kScreenWidth - 1, x2); ++x) {
      frame.pixels[y * kScreenWidth + x] = colour;
    }
  }
}

void text(Framebuffer& frame, const Glyphs& glyphs, const std::string& line, int x, int y,
          std::uint8_t colour) {
  for (const char c : line) {
    for (int row = 0; row < glyphs.height; ++row) {
      for (int column = 0; column < glyphs.width; ++column) {
        const int px = x + column;
        const int py = y + row;
        if (px < 0 || px >= kScreenWidth || py < 0 || py >= kScreenHeight) continue;
        if (glyphs.set(static_cast<unsigned char>(c), row, column)) {
          frame.pixels[py * kScreenWidth + px] = colour;
        }
      }
    }
    x += glyphs.width;
  }
}

}  // namespace

void draw_help(Framebuffer& frame, const std::vector<std::string>& lines) {
  constexpr std::uint8_t kCard = 1, kEdge = 15, kText = 15, kHeading = 14;
  const Glyphs glyphs = loaded_glyphs();
  const int line_height = glyphs.height + 2;
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int width = static_cast<int>(longest) * glyphs.width + 12;
  const int height = static_cast<int>(lines.size()) * line_height + 10;
  const int left = (kScreenWidth - width) / 2;
  const int top = (kScreenHeight - height) / 2;
  fill(frame, left, top, left + width - 1, top + height - 1, kEdge);
  fill(frame, left + 1, top + 1, left + width - 2, top + height - 2, kCard);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text(frame, glyphs, lines[i], left + 6, top + 6 + static_cast<int>(i) * line_height,
         i == 0 ? kHeading : kText);
  }
}

}  // namespace dh
