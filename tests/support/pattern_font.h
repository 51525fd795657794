// A made-up font for tests that must not lean on the built one: every character has its own
// pattern, and every pattern sets its first pixel, so a check for one text fails on another.
#pragma once

#include <string>

namespace dh::test {

// Puts the pattern font into bitmap_font.
void load_pattern_font();

// The pattern font as the bytes of a font file.
std::string pattern_font_file();

}  // namespace dh::test
