/*
 * Draws text as 8 by 8 pixel cells on the pixel screen. The shared text_screen holds the font, the
 * colour and a cursor whose row and column count from 1; printing draws at the cursor and moves it
 * right. Column kTextColumns + 1 means a full line, where further characters are dropped, not
 * wrapped.
 */
#include "toolkit/text_screen.h"

#include <algorithm>

#include "toolkit/files.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

TextScreen text_screen;

void load_text_font(const std::string& file_name) {
  const std::vector<std::uint8_t> bytes = read_file_bytes(file_name, kTextFontBytes);
  // A file shorter than the font leaves the remaining glyphs blank.
  text_screen.font.glyphs.fill(0);
  std::copy(bytes.begin(), bytes.end(), text_screen.font.glyphs.begin());
}

void text_clear() {
  clear_screen();
  text_screen.row = 1;
  text_screen.column = 1;
}

void text_colour(int colour) {
  text_screen.colour = colour & 0xFF;
}

void text_locate(int row, int column) {
  text_screen.row = std::clamp(row, 1, kTextRows);
  text_screen.column = std::clamp(column, 1, kTextColumns + 1);
}

namespace {

void draw_cell(int row, int column, std::uint8_t code) {
  const std::uint8_t* glyph = text_screen.font.glyphs.data() + code * 8;
  // Row 2, column 3 starts at pixel (16, 8).
  const int left = (column - 1) * 8, top = (row - 1) * 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool set = (glyph[y] & (0x80 >> x)) != 0;
      set_pixel(left + x, top + y, set ? text_screen.colour : 0);
    }
  }
}

// Nothing scrolls: on the last row the next text overwrites that same row.
void new_line() {
  text_screen.column = 1;
  if (text_screen.row < kTextRows) ++text_screen.row;
}

}  // namespace

void text_print(const std::string& text, bool line_end) {
  for (const char c : text) {
    if (text_screen.column <= kTextColumns) {
      draw_cell(text_screen.row, text_screen.column, static_cast<std::uint8_t>(c));
      ++text_screen.column;
    }
  }
  if (line_end) new_line();
}

void text_print_number(std::int16_t value, bool line_end) {
  text_print(num_text(value) + " ", line_end);
}

std::string text_input(const std::string& prompt) {
  text_print(prompt);
  std::string typed;
  for (;;) {
    // The underscore shows where the next character goes.
    if (text_screen.column <= kTextColumns) draw_cell(text_screen.row, text_screen.column, '_');
    const std::string key = read_key();
    if (key.empty()) continue;
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace) {
      // With "AB" typed from column 1 the underscore is at 3: the first blank wipes it, stepping
      // back 2 from column 4 reaches the B, the second blank wipes that, and the cursor ends at 2.
      if (!typed.empty()) {
        typed.pop_back();
        text_print(" ");
        text_screen.column -= 2;
        text_print(" ");
        --text_screen.column;
      }
      continue;
    }
    const auto code = static_cast<unsigned char>(key[0]);
    // Typing stops before the last column, which stays free for the underscore.
    if (key.size() == 1 && code >= 32 && code < 127 && text_screen.column < kTextColumns) {
      typed += key;
      text_print(key);
    }
  }
  if (text_screen.column <= kTextColumns) text_print(" ");
  new_line();
  return trim_right(trim(typed));
}

}  // namespace dh
