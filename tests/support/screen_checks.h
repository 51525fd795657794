// Checks of what the screen shows, for the screen tests: a drawing compared pixel for pixel
// with the same drawing made again over the screen, and text or images found in place.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "toolkit/buttons.h"
#include "toolkit/screen.h"

namespace dh::test {

// Passes when running draw over the screen changes no pixel inside (x1, y1)-(x2, y2): the
// screen already shows exactly that drawing there. The screen is left as it was.
::testing::AssertionResult already_shows(const std::function<void()>& draw, int x1, int y1, int x2,
                                         int y2);

// The text in colour on a plain background, from x to x2 (so trailing extra characters count).
// The background starts at background_y (when the top rows lie on something else).
::testing::AssertionResult shows_text(const std::string& text, int x, int y, int colour,
                                      int background, int x2, int background_y = -1);

// Text drawn straight onto whatever lies below (only its set pixels are compared).
::testing::AssertionResult shows_free_text(const std::string& text, int x, int y, int colour);

// The button's box with its label, as draw_button draws it (width >= 0; it is never
// registered); rows limits the check to the box's top rows where a later box covers its bottom.
::testing::AssertionResult shows_box(const Button& button, int rows = 9);

// Every pixel of the rectangle's interior has the colour.
::testing::AssertionResult filled_with(int x1, int y1, int x2, int y2, int colour);

// The centre column as a closing screen leaves it: black inside a grey outline, checked from
// top_row down (11 where the score bar's lower edge lies on the outline's top row).
::testing::AssertionResult centre_column_is_clear(int top_row = 10);

// True when every set pixel of the text's glyphs shows the colour at (x, y).
bool text_shown(const std::string& text, int x, int y, int colour);

// True when the image lies on the screen at (x, y) pixel for pixel.
bool image_shown(const ImageBuffer& image, int x, int y);

}  // namespace dh::test
