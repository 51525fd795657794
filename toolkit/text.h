// Text and number forms that every on-screen number goes through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dh {

// Decimal text with a leading blank for n >= 0 and "-" for n < 0, no trailing blank.
std::string num_text(int value);
// A real: integral values as the integer; otherwise its significant digits with a decimal
// point and no trailing zeros (" 123.4", "-0.5").
std::string num_text(double value);

// A-Z to a-z; every other byte as it is (names and words are matched without regard to case).
std::string ascii_lower(std::string_view text);

std::string trim(std::string_view text);        // removes leading blanks
std::string trim_right(std::string_view text);  // removes trailing blanks

// Skips leading blanks, reads an optional sign, digits and a decimal part, stops at the first
// other character; "&H" followed by hexadecimal digits gives that value; no number gives 0.
double text_to_number(std::string_view text);

// Real to integer: to the nearest, a half to the even neighbour.
long long round_half_even(double value);
long long floor_int(double value);

// The low 16 bits as a signed value: the wrap of the game's 16-bit arithmetic.
constexpr std::int16_t wrap16(long long value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
// round_half_even, then the 16-bit wrap.
std::int16_t round16(double value);

}  // namespace dh
