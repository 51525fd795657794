// The 40x25 text screen of the map maker, drawn into the same 320x200 framebuffer in an 8x8
// font of code page 437.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dh {

inline constexpr int kTextColumns = 40;
inline constexpr int kTextRows = 25;
inline constexpr int kTextFontBytes = 256 * 8;
inline constexpr const char* kTextFontFile = "font8x8.bin";

// 256 glyphs of 8 rows, one byte a row, bit 7 the leftmost pixel.
struct TextFont {
  std::array<std::uint8_t, kTextFontBytes> glyphs{};
};

// The platform's text-mode state: its font, the cursor and the colour of new characters.
struct TextScreen {
  TextFont font;
  int row = 1;
  int column = 1;
  int colour = 7;
};

extern TextScreen text_screen;

void load_text_font(const std::string& file_name);  // DataError when missing
void text_clear();                                  // blank cells, cursor home
void text_colour(int colour);
void text_locate(int row, int column);  // 1-based; clamped to the screen
// Writes each character in its cell (background 0) and advances the cursor; characters past
// column 40 are not drawn. With line_end the cursor moves to column 1 of the next row.
void text_print(const std::string& text, bool line_end = false);
void text_print_number(std::int16_t value, bool line_end = false);  // num_text and a blank
// Prints the prompt, reads a line with echo and Backspace until Enter, and returns it without
// leading and trailing blanks; the cursor is then on the next row.
std::string text_input(const std::string& prompt);

}  // namespace dh
